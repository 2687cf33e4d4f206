// The saturator's backlog: deferred samples reach the saturator in order, with
// the drive they were deferred at, and only the last memoryLength of them;
// fed those alone, a saturator forgets its past as well as one fed everything.

#include "engine/SaturatorBacklog.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
    constexpr double rate = 48000.0;
    constexpr float idleDrive = 0.25f;

    std::vector<float> noise (int length, int seed, float level = 1.0f)
    {
        juce::Random random (seed);
        std::vector<float> samples ((size_t) length);
        for (auto& sample : samples)
            sample = level * (random.nextFloat() * 2.0f - 1.0f);
        return samples;
    }

    void prepareSaturator (SaturationProcessor& saturator, double sampleRate = rate, float drive = idleDrive)
    {
        saturator.prepare (sampleRate, 2);
        saturator.drive = drive;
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

    float largestStateDifference (const SaturationProcessor& a, const SaturationProcessor& b)
    {
        float largest = 0.0f;
        for (int k = 0; k < 2 * SaturationProcessor::statesPerChannel; ++k)
            largest = std::max (largest, std::abs (a.stateMemory[k] - b.stateMemory[k]));
        return largest;
    }
}

TEST (SaturatorBacklog, FeedsWhatWasDeferredInOrderOrOnlyItsLastMemoryLengthSamples)
{
    const int memory = SaturatorBacklog::memoryLength (rate);
    const struct { int blockLength, blocks; } cases[] = {
        { 9, memory / 9 },       // short blocks, fewer samples than the memory: all of them, in order
        { 9, memory / 9 + 5 },   // more: the last memoryLength, across block boundaries
        { memory + 100, 2 },     // blocks longer than the memory: the end of the last one
        { memory, 1 },
        { 0, 3 },                // empty blocks owe nothing
    };

    for (const auto& c : cases)
    {
        const int total = c.blockLength * c.blocks;
        const std::vector<float> channels[2] = { noise (total, 1), noise (total, 2) };

        SaturatorBacklog backlog;
        backlog.prepare (2, rate);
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
        feedDirectly (expected, channels, std::max (0, total - memory), total);

        EXPECT_EQ (largestStateDifference (fed, expected), 0.0f) << c.blockLength << " x " << c.blocks;
        EXPECT_EQ (fed.drive, 1.0f);
        EXPECT_TRUE (backlog.isEmpty());
    }
}

TEST (SaturatorBacklog, ChannelsKeepTheirOwnBacklogs)
{
    const std::vector<float> channels[2] = { noise (40, 3), noise (40, 4) };
    SaturatorBacklog backlog;
    backlog.prepare (2, rate);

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

    EXPECT_EQ (largestStateDifference (fed, expected), 0.0f);
}

// The hard case for a short memory: a loud past, then a long quiet or silent
// stretch. The curve compares the envelope with the sample, so any leftover of
// the loud past moves the gain where the input is quiet. Fed only its backlog,
// the saturator must end where one fed every sample ends, and saturate what
// comes next the same way, within 1e-6 of full scale.
TEST (SaturatorBacklog, ForgetsALoudPastAsWellAsASaturatorFedEverySample)
{
    const struct { double rate; float quietLevel; } cases[] = {
        { 48000.0, 1.0e-5f },  { 48000.0, 1.0e-8f },  { 48000.0, 0.0f },
        { 192000.0, 1.0e-6f }, { 192000.0, 1.0e-8f }, { 768000.0, 1.0e-8f }, { 768000.0, 0.0f },
    };
    constexpr float fullDrive = 1.0f;

    // The road flushes denormals for the whole block; so do these saturators.
    juce::ScopedNoDenormals noDenormals;

    for (const auto& c : cases)
    {
        const int blockLength = 512 * (int) (c.rate / 48000.0);
        const int loud = 2000, quiet = 20 * blockLength, resumed = 200;
        const int total = loud + quiet + resumed;
        std::vector<float> channels[2] = { noise (total, 5), noise (total, 6) };
        for (auto& channel : channels)
            for (int i = loud; i < loud + quiet; ++i)
                channel[(size_t) i] *= c.quietLevel;

        SaturationProcessor withBacklog, everySample;
        prepareSaturator (withBacklog, c.rate, fullDrive);
        prepareSaturator (everySample, c.rate, fullDrive);
        feedDirectly (withBacklog, channels, 0, loud);
        feedDirectly (everySample, channels, 0, loud + quiet);

        SaturatorBacklog backlog;
        backlog.prepare (2, c.rate);
        for (int start = loud; start < loud + quiet; start += blockLength)
        {
            const float* block[] = { channels[0].data() + start, channels[1].data() + start };
            backlog.defer (block, 2, blockLength, fullDrive);
        }
        backlog.feed (withBacklog);

        const auto context = ::testing::Message() << "at " << c.rate << " Hz after quiet at " << c.quietLevel;
        EXPECT_LE (largestStateDifference (withBacklog, everySample), 1.0e-6f) << context;

        withBacklog.amount = everySample.amount = 1.0f;
        float largestOutputDifference = 0.0f;
        for (int i = loud + quiet; i < total; ++i)
            for (int ch = 0; ch < 2; ++ch)
            {
                auto a = channels[ch][(size_t) i], b = a;
                withBacklog.process (a, ch);
                everySample.process (b, ch);
                largestOutputDifference = std::max (largestOutputDifference, std::abs (a - b));
            }
        EXPECT_LE (largestOutputDifference, 1.0e-6f) << context;
    }
}

// As the saturator clears its state only on a new rate or channel count, so
// does the backlog empty only then.
TEST (SaturatorBacklog, PreparingAgainEmptiesItOnlyForANewRateOrWidth)
{
    const auto samples = noise (16, 7);
    const float* channels[] = { samples.data(), samples.data() };

    const struct { int channels; double rate; bool keeps; } cases[] = {
        { 2, rate, true }, { 2, 2.0 * rate, false }, { 1, rate, false },
    };

    for (const auto& c : cases)
    {
        SaturatorBacklog backlog;
        backlog.prepare (2, rate);
        backlog.defer (channels, 2, 16, idleDrive);
        backlog.prepare (c.channels, c.rate);
        EXPECT_EQ (backlog.isEmpty(), ! c.keeps) << c.channels << " channels at " << c.rate;
    }
}
