// The bridge folds whole spans of a block at once. Its frames must be exactly
// those of a plain fold, sample by sample, with the same ring rules.

#include "engine/GUIMeterValueTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <random>
#include <vector>

namespace
{
    constexpr double rate = 44100.0; // 735 samples a frame
    constexpr int preparedBlockSize = 512; // two slots in the ring
    constexpr int channels = 2;

    // The bridge's behaviour written the plain way: one sample at a time.
    struct PerSampleBridge
    {
        float holdValue;
        bool useMinimum;
        int samplesPerFrame, capacity;
        // Relies on the member order: holdValue is declared first, so it is already set when this
        // initialiser reads it. The parentheses give one hold value for each channel.
        std::vector<float> running = std::vector<float> (channels, holdValue);
        std::deque<std::vector<float>> pending {};
        // Samples folded since the last close. It runs past samplesPerFrame while the queue is
        // full.
        int counter = 0;

        void readBlock (const std::vector<std::vector<float>>& block, int numSamples, int step)
        {
            // Nothing is popped during a block, so pendingAtStart + closed is the queue's length
            // at every sample.
            const int pendingAtStart = (int) pending.size();
            int closed = 0;

            for (int i = 0; i < numSamples; i += step)
            {
                for (int c = 0; c < channels; ++c)
                {
                    const float magnitude = std::abs (block[(size_t) c][(size_t) i]);
                    auto& value = running[(size_t) c];
                    // The running value must stay the first argument. A NaN compares false, and
                    // both std::min and std::max then return their first argument, so a NaN sample
                    // leaves the frame as it was.
                    value = useMinimum ? std::min (value, magnitude) : std::max (value, magnitude);
                }

                // The increment comes first so that samples count even with a full queue. The test
                // is >= because the count may be well past 735 by the time a slot is free; the
                // grown frame then closes on the next sample.
                if (++counter >= samplesPerFrame && pendingAtStart + closed < capacity)
                {
                    pending.push_back (running);
                    std::fill (running.begin(), running.end(), holdValue);
                    counter = 0;
                    ++closed;
                }
            }
        }

        // Needs a pending frame, since front() on an empty deque is undefined; the callers check
        // first.
        std::vector<float> readFrame()
        {
            auto frame = pending.front();
            pending.pop_front();
            // Only a maximum can end up infinite: a minimum starts at the finite hold value, which
            // infinity never replaces.
            for (auto& value : frame)
                if (! useMinimum && std::isinf (value))
                    value = holdValue;
            return frame;
        }
    };

    // Comparing bit patterns is stricter than comparing floats: 0.0f and -0.0f differ, and equal
    // NaN patterns match.
    std::vector<std::uint32_t> bitsOf (const std::vector<float>& values)
    {
        std::vector<std::uint32_t> bits (values.size());
        std::memcpy (bits.data(), values.data(), values.size() * sizeof (float));
        return bits;
    }

    // Mostly ordinary samples, with now and then silence, an infinity or a NaN.
    float randomSample (std::mt19937& random)
    {
        const auto kind = std::uniform_int_distribution<int> (0, 99) (random);
        if (kind == 0) return std::numeric_limits<float>::infinity();
        if (kind == 1) return -std::numeric_limits<float>::infinity();
        if (kind == 2) return std::numeric_limits<float>::quiet_NaN();
        // Kinds 4 and 6 give 0.0f, kinds 3, 5 and 7 give -0.0f, so about one sample in twenty is
        // silent.
        if (kind < 8)  return kind % 2 == 0 ? 0.0f : -0.0f;
        return std::uniform_real_distribution<float> (-2.0f, 2.0f) (random);
    }
}

TEST (GUIMeterValueTimerSpanFold, FramesEqualThoseOfAPerSampleFold)
{
    const struct { float holdValue; bool useMinimum; int step; } cases[] = {
        { 0.0f, false, 1 },    // level bridge
        { 0.0f, false, 4 },    // level bridge, oversampled
        { 1.0e10f, true, 1 },  // gain bridge
        { 1.0e10f, true, 4 },  // gain bridge, oversampled
    };

    for (const auto& c : cases)
    {
        GUIMeterValueTimer bridge (c.holdValue, c.useMinimum);
        bridge.prepareToPlay (rate, preparedBlockSize, channels, 60.0);
        // The frame size and capacity come from the bridge itself, so this test compares the
        // folding only and would not notice a wrong shape.
        PerSampleBridge reference { c.holdValue, c.useMinimum, bridge.getSamplesPerFrame(), bridge.getFrameCapacity() };

        // A fixed seed, started afresh for each case, makes a failing block number repeatable.
        std::mt19937 random (11);
        std::vector<std::vector<float>> block (channels);
        std::vector<const float*> pointers (channels);

        for (int blockNumber = 0; blockNumber < 400; ++blockNumber)
        {
            // Blocks from one sample to several frames long; reads that at
            // times fall behind so that the ring fills.
            const int hostSamples = std::uniform_int_distribution<int> (1, 2000) (random);
            // Trims the last step without losing a host sample. With step 4 and 3 host samples the
            // length is 9 to 12, and indices 0, 4 and 8 are visited whichever it is.
            const int numSamples = hostSamples * c.step - std::uniform_int_distribution<int> (0, c.step - 1) (random);

            for (int ch = 0; ch < channels; ++ch)
            {
                block[(size_t) ch].resize ((size_t) numSamples);
                for (auto& sample : block[(size_t) ch])
                    sample = randomSample (random);
                // Taken after the resize, which may move the channel's storage.
                pointers[(size_t) ch] = block[(size_t) ch].data();
            }

            bridge.readBlock (pointers.data(), numSamples, c.step);
            reference.readBlock (block, numSamples, c.step);

            // One read a block on average, against about 1000 / 735 = 1.36 frames written, is what
            // makes the ring fill.
            const int reads = std::uniform_int_distribution<int> (0, 2) (random);
            for (int r = 0; r < reads && ! reference.pending.empty(); ++r)
            {
                std::vector<float> frame;
                bridge.readFrame (frame);
                ASSERT_EQ (bitsOf (frame), bitsOf (reference.readFrame()))
                    << "step " << c.step << ", minimum " << c.useMinimum << ", block " << blockNumber;
            }
        }

        // Drains what is left, so that the frames still queued after the last block are compared
        // too.
        while (! reference.pending.empty())
        {
            std::vector<float> frame;
            bridge.readFrame (frame);
            ASSERT_EQ (bitsOf (frame), bitsOf (reference.readFrame())) << "step " << c.step;
        }

        // One read more than the reference has frames must give nothing, which shows that the
        // bridge closed no extra frame.
        std::vector<float> frame;
        bridge.readFrame (frame);
        EXPECT_TRUE (frame.empty()) << "step " << c.step << ", minimum " << c.useMinimum;
    }
}
