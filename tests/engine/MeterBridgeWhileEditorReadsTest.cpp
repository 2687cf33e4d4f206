// The audio thread must never wait for the editor. Here the editor's thread is
// stopped inside a meter read, while it holds the bridge, and the audio thread
// changes Quality, which rebuilds the road (and re-prepares the bridges) inside
// processBlock. A block that waited for the reader would never return, and the
// test would run into its time limit.
//
// The reader is stopped in the allocation its read makes for the frame it hands
// over: this executable replaces operator new, which the reader's thread asks to
// pause once.

#include "BlockRoadDriver.h"

#include "engine/ParameterSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace
{
thread_local bool pauseNextAllocation = false;
std::atomic<bool> readerPaused { false };
std::atomic<bool> readerMayGoOn { false };
} // namespace

void* operator new (std::size_t size)
{
    if (pauseNextAllocation)
    {
        pauseNextAllocation = false;
        readerPaused = true;
        while (! readerMayGoOn)
            std::this_thread::yield();
    }

    if (auto* block = std::malloc (size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete (void* block) noexcept { std::free (block); }
void operator delete (void* block, std::size_t) noexcept { std::free (block); }

TEST (MeterBridgeWhileEditorReads, QualityChangeInsideABlockDoesNotWaitForTheReader)
{
    VelmoraAudioProcessor processor;
    BlockRoadDriver::prepare (processor, 2, 48000.0, 512);

    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    juce::Random random (9);

    // Enough blocks for a few frames to wait in the gain meter's ring.
    for (int i = 0; i < 8; ++i)
    {
        BlockRoadDriver::fillWithNoise (block, random);
        processor.processBlock (block, midi);
    }

    std::thread editor ([&processor]
    {
        std::vector<float> frame;  // no room yet: the read allocates while it holds the bridge
        pauseNextAllocation = true;
        processor.meterValueTimer1.readFrame (frame);
    });

    while (! readerPaused)
        std::this_thread::yield();

    BlockRoadDriver::setQuality (processor, 2);
    BlockRoadDriver::fillWithNoise (block, random);
    processor.processBlock (block, midi);

    EXPECT_EQ (processor.oversamplingOrder, 2);
    EXPECT_TRUE (BlockRoadDriver::allFinite (block));
    // The gain meter's new layout waits for the reader; the others took theirs.
    EXPECT_TRUE (processor.meterValueTimer1.isPreparationPending());
    EXPECT_FALSE (processor.meterValueTimer2.isPreparationPending());

    readerMayGoOn = true;
    editor.join();

    processor.processBlock (block, midi);
    EXPECT_FALSE (processor.meterValueTimer1.isPreparationPending());

    // The meter delivers again once its new layout is in.
    std::vector<float> frame;
    for (int i = 0; i < 8 && frame.empty(); ++i)
    {
        BlockRoadDriver::fillWithNoise (block, random);
        processor.processBlock (block, midi);
        processor.meterValueTimer1.readFrame (frame);
    }
    EXPECT_EQ (frame.size(), 2u);
}
