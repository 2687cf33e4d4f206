// The saturator's backlog: deferred samples reach the saturator in order, with
// the drive they were deferred at, and only the last capacity of them.

#include "engine/SaturatorBacklog.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int capacity = 70;
    constexpr float idleDrive = 0.25f;

    std::vector<float> rampingNoise (int length, int seed)
    {
        juce::Random random (seed);
        std::vector<float> samples ((size_t) length);
        for (int i = 0; i < length; ++i)
            samples[(size_t) i] = (random.nextFloat() * 2.0f - 1.0f) * (float) (i + 1) / (float) length;
        return samples;
    }

    void prepareSaturator (SaturationProcessor& saturator)
    {
        saturator.prepare (rate, 2);
        saturator.drive = idleDrive;
    }

    // Feeds the given stretch of both channels straight into a saturator.
    void feedDirectly (SaturationProcessor& saturator, const std::vector<float> (&channels)[2], int from, int to)
    {
        for (int i = from; i < to; ++i)
            for (int c = 0; c < 2; ++c)
            {
                auto sample = channels[c][(size_t) i];
                saturator.process (sample, c);
            }
    }

    bool sameState (const SaturationProcessor& a, const SaturationProcessor& b)
    {
        for (int k = 0; k < 2 * SaturationProcessor::statesPerChannel; ++k)
            if (a.stateMemory[k] != b.stateMemory[k])
                return false;
        return true;
    }
}

TEST (SaturatorBacklog, FeedsWhatWasDeferredInOrderOrOnlyItsLastCapacitySamples)
{
    const struct { int blockLength, blocks; } cases[] = {
        { 9, 7 },   // 63 samples in short blocks: all of them, in order
        { 9, 12 },  // 108 in short blocks: the last 70, across block boundaries
        { 200, 2 }, // longer blocks than the capacity: the end of the last one
        { 70, 1 },
        { 0, 3 },   // empty blocks owe nothing
    };

    for (const auto& c : cases)
    {
        const int total = c.blockLength * c.blocks;
        const std::vector<float> channels[2] = { rampingNoise (total, 1), rampingNoise (total, 2) };

        SaturatorBacklog backlog;
        backlog.prepare (2, capacity);
        for (int b = 0; b < c.blocks; ++b)
        {
            const float* block[] = { channels[0].data() + b * c.blockLength, channels[1].data() + b * c.blockLength };
            backlog.defer (block, 2, c.blockLength, idleDrive);
        }

        SaturationProcessor fed, expected;
        prepareSaturator (fed);
        prepareSaturator (expected);
        fed.drive = 1.0f; // the drive of the moment, which the feed must restore
        backlog.feed (fed);
        feedDirectly (expected, channels, std::max (0, total - capacity), total);

        EXPECT_TRUE (sameState (fed, expected)) << c.blockLength << " x " << c.blocks;
        EXPECT_EQ (fed.drive, 1.0f);
        EXPECT_TRUE (backlog.isEmpty());
    }
}

TEST (SaturatorBacklog, ChannelsKeepTheirOwnBacklogs)
{
    const std::vector<float> channels[2] = { rampingNoise (40, 3), rampingNoise (40, 4) };
    SaturatorBacklog backlog;
    backlog.prepare (2, capacity);

    // A block with only the first channel, then one with both.
    const float* first[] = { channels[0].data() };
    backlog.defer (first, 1, 20, idleDrive);
    const float* both[] = { channels[0].data() + 20, channels[1].data() + 20 };
    backlog.defer (both, 2, 20, idleDrive);

    SaturationProcessor fed, expected;
    prepareSaturator (fed);
    prepareSaturator (expected);
    backlog.feed (fed);

    for (int i = 0; i < 40; ++i)
    {
        auto left = channels[0][(size_t) i];
        expected.process (left, 0);
        if (i >= 20)
        {
            auto right = channels[1][(size_t) i];
            expected.process (right, 1);
        }
    }

    EXPECT_TRUE (sameState (fed, expected));
}
