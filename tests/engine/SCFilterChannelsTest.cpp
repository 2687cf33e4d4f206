// All channels of the side-chain band in one pass, against the band written out
// step by step for each channel in turn.

#include "ReferenceBand.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

namespace
{
    // Normalised band edges per block: the first, flat ramp (never asked before),
    // settled, both edges ramping, Frequency Hi reaching 20 kHz (the low-pass is
    // then skipped), leaving it, settled again, then one edge ramping while the
    // other is settled, each way.
    const std::pair<float, float> edgePlan[] = {
        { 0.537f, 0.769f }, { 0.537f, 0.769f }, { 0.2f, 0.9f }, { 0.25f, 1.0f }, { 0.25f, 1.0f },
        { 0.6f, 0.7f },     { 0.6f, 0.7f },     { 0.6f, 0.7f }, { 0.6f, 0.8f },  { 0.5f, 0.8f },
    };

    // A different mixture of tones and noise on every channel.
    std::vector<std::vector<float>> channelSignals (int channels, int length, double rate)
    {
        juce::Random random (1234 + channels);
        std::vector<std::vector<float>> signals ((size_t) channels, std::vector<float> ((size_t) length));

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                signals[(size_t) c][(size_t) i] = 0.4f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * (3000.0 + 1700.0 * c) * i / rate)
                                                  + 0.3f * (random.nextFloat() - 0.5f);

        return signals;
    }

    struct Case
    {
        double rate; // 48 kHz times the Quality factor
        int channels;
        int blockSize;
    };

    void expectChannelsMatchReference (const Case& c)
    {
        const int blocks = (int) std::size (edgePlan);
        auto band = makeBand (c.rate, c.channels, c.blockSize);
        auto signals = channelSignals (c.channels, blocks * c.blockSize, c.rate);
        auto expected = signals;

        std::vector<ReferenceBand> references ((size_t) c.channels, ReferenceBand (*band));
        std::vector<EdgeSmoothers> referenceSmoothers ((size_t) c.channels);
        EdgeSmoothers smoothers;

        for (int block = 0; block < blocks; ++block)
        {
            const auto [lowerEdge, upperEdge] = edgePlan[block];
            const size_t start = (size_t) (block * c.blockSize);
            smoothers.arm (lowerEdge, upperEdge, c.blockSize);

            std::vector<float*> channels;
            for (auto& signal : signals)
                channels.push_back (signal.data() + start);
            band->processAutomatedChannels (channels.data(), 0, c.channels, c.blockSize, smoothers.lower, smoothers.upper);

            // One low-pass bypass flag serves all channels, and each channel's
            // pass sets it at its end: the channels after the first see the
            // flag the first one left.
            for (size_t ch = 0; ch < references.size(); ++ch)
            {
                if (ch > 0)
                    references[ch].bypassLowPass = references[0].bypassLowPass;

                referenceSmoothers[ch].arm (lowerEdge, upperEdge, c.blockSize);
                references[ch].process (expected[ch].data() + start, c.blockSize,
                                        referenceSmoothers[ch].lower, referenceSmoothers[ch].upper);
            }

            EXPECT_EQ (band->bypassLowPass, references[0].bypassLowPass) << "block " << block;
        }

        for (int ch = 0; ch < c.channels; ++ch)
            for (size_t i = 0; i < signals[(size_t) ch].size(); ++i)
                ASSERT_EQ (signals[(size_t) ch][i], expected[(size_t) ch][i])
                    << "channel " << ch << " sample " << i << " at " << c.rate << " Hz, " << c.channels << " channels";

        // The smoothers moved once per block, as channel 0's pass moves them.
        EXPECT_EQ (smoothers.lower.getNextValue(), referenceSmoothers[0].lower.getNextValue());
        EXPECT_EQ (smoothers.upper.getNextValue(), referenceSmoothers[0].upper.getNextValue());
    }
}

TEST (SCFilterChannels, OnePassOverAllChannelsFollowsTheStepFormulasBitForBit)
{
    const Case cases[] = {
        { 48000.0, 2, 64 },  { 48000.0, 1, 64 },  { 96000.0, 2, 128 }, { 192000.0, 2, 256 },
        { 768000.0, 2, 64 }, { 768000.0, 1, 37 }, { 48000.0, 3, 37 },  { 44100.0, 5, 50 }, // more channels than one pass takes
        // Blocks around the twelve steps the band runs side by side: shorter
        // than them, as long, and just longer.
        { 48000.0, 2, 1 },   { 48000.0, 1, 5 },   { 48000.0, 2, 11 },  { 48000.0, 2, 12 },  { 48000.0, 3, 13 },
    };

    for (const auto& c : cases)
        expectChannelsMatchReference (c);
}

TEST (SCFilterChannels, MultiChannelFormFiltersEveryPreparedChannel)
{
    const int blockSize = 96;
    auto together = makeBand (48000.0, 2, blockSize);
    auto oneByOne = makeBand (48000.0, 2, blockSize);
    auto signals = channelSignals (2, blockSize, 48000.0);
    auto expected = signals;

    EdgeSmoothers a, b;
    a.arm (0.3f, 0.8f, blockSize);
    b.arm (0.3f, 0.8f, blockSize);

    float* channels[] = { signals[0].data(), signals[1].data() };
    together->processAutomated (channels, blockSize, a.lower, a.upper);
    oneByOne->processAutomated (expected[0].data(), 0, blockSize, b.lower, b.upper);
    oneByOne->processAutomated (expected[1].data(), 1, blockSize, b.lower, b.upper);

    EXPECT_EQ (signals, expected);
}
