// The meter bridge under load from two threads: the audio thread writes blocks
// (and now and then re-prepares, as a Quality change does inside a block), the
// editor's thread reads frames and asks for resets. Built with ThreadSanitizer.

#include "engine/GUIMeterValueTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST (GUIMeterValueTimerStress, AudioWriterAndEditorReaderShareNoUnguardedState)
{
    GUIMeterValueTimer bridge (0.0f, false);
    bridge.prepareToPlay (48000.0, 256, 2, 60.0);

    std::atomic<bool> writerDone { false };
    std::atomic<bool> readerSawFrames { false };
    std::atomic<int> blocksWritten { 0 };
    constexpr int minimumBlocks = 20000;
    constexpr int maximumBlocks = 2000000; // in case the reader never gets a turn

    std::thread audio ([&]
    {
        std::vector<float> left (256), right (256);
        const float* channels[] = { left.data(), right.data() };

        // A loaded machine may run this thread alone for a long time, so it keeps
        // writing until the reader has had some frames.
        for (int block = 1; block <= maximumBlocks && (block <= minimumBlocks || ! readerSawFrames); ++block)
        {
            // Every sample of a block carries the block's number, so frames can
            // only ever grow.
            std::fill (left.begin(), left.end(), (float) block);
            std::fill (right.begin(), right.end(), (float) -block);

            if (block % 5000 == 0)
                bridge.prepareToPlay (48000.0, block % 10000 == 0 ? 256 : 1024, 2, 60.0);

            // Counted before the block can publish a frame, so that no frame the
            // reader sees is newer than the count.
            blocksWritten = block;
            bridge.readBlock (channels, 256, 1);

            if (block % 64 == 0)
                std::this_thread::yield();
        }

        writerDone = true;
    });

    std::vector<float> frame;
    float lastValue = 0.0f;
    int framesRead = 0, reads = 0;

    while (! writerDone)
    {
        bridge.readFrame (frame);

        if (! frame.empty() && frame[0] != 0.0f)
        {
            ASSERT_EQ (frame.size(), 2u);
            EXPECT_EQ (frame[0], frame[1]);
            EXPECT_GE (frame[0], lastValue);
            EXPECT_LE (frame[0], (float) blocksWritten.load());
            lastValue = frame[0];
            readerSawFrames = ++framesRead >= 20;
        }

        if (++reads % 97 == 0)
            bridge.requestReset();
    }

    audio.join();
    EXPECT_GT (framesRead, 0);
}
