// A long, unkind host session: random block lengths (now and then beyond the
// announced maximum), every parameter moved between blocks, Quality changed in
// short blocks followed by full ones, buffers with fewer channels than prepared,
// and bursts of NaN and infinity. The road must neither crash nor leave its
// output non-finite once the input has been finite for a second.

#include "BlockRoadDriver.h"

#include "engine/ParameterSet.h"

#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int maximumBlockSize = 512;
constexpr int recoverySamples = (int) sampleRate;

class ProcessBlockStress : public ::testing::TestWithParam<int>
{
protected:
    int preparedChannels() const { return GetParam(); }

    int nextBlockLength()
    {
        if (fullBlocksToCome > 0)
        {
            --fullBlocksToCome;
            return random.nextInt (4) == 0 ? maximumBlockSize + random.nextInt (maximumBlockSize) : maximumBlockSize;
        }

        if (random.nextInt (12) == 0)
            return maximumBlockSize + 1 + random.nextInt (3 * maximumBlockSize);

        return random.nextInt (maximumBlockSize + 1);
    }

    int nextChannelCount()
    {
        return random.nextInt (10) == 0 ? random.nextInt (preparedChannels()) : preparedChannels();
    }

    // Quality changes come in a short block and are followed by full ones, so
    // the path rebuilt for the short block must still take the host's maximum.
    void maybeChangeQuality (int& numSamples)
    {
        if (random.nextInt (10) != 0)
            return;

        BlockRoadDriver::setQuality (processor, random.nextInt (5));
        numSamples = 1 + random.nextInt (64);
        fullBlocksToCome = 3;
    }

    void fillInput (juce::AudioBuffer<float>& audio)
    {
        BlockRoadDriver::fillWithNoise (audio, random);

        if (nonFiniteBlocksToCome == 0 && random.nextInt (25) == 0)
            nonFiniteBlocksToCome = 1 + random.nextInt (5);

        if (nonFiniteBlocksToCome > 0)
        {
            --nonFiniteBlocksToCome;
            BlockRoadDriver::injectNonFiniteSamples (audio, random);
        }
    }

    VelmoraAudioProcessor processor;
    juce::AudioBuffer<float> storage { 2, 4 * maximumBlockSize };
    juce::MidiBuffer midi;
    juce::Random random { 77031 };
    int fullBlocksToCome = 0;
    int nonFiniteBlocksToCome = 0;
};
} // namespace

TEST_P (ProcessBlockStress, SurvivesAnUnkindSessionAndRecoversFromNonFiniteInput)
{
    BlockRoadDriver::prepare (processor, preparedChannels(), sampleRate, maximumBlockSize);

    std::int64_t samplesSinceNonFiniteInput = recoverySamples;
    int nonFiniteOutputBlocks = 0;
    int blocksWithNonFiniteInput = 0;

    for (int block = 0; block < 1500; ++block)
    {
        BlockRoadDriver::moveParametersAtRandom (processor, random, 0.3f);
        int numSamples = nextBlockLength();
        maybeChangeQuality (numSamples);

        juce::AudioBuffer<float> audio (storage.getArrayOfWritePointers(), nextChannelCount(), numSamples);
        fillInput (audio);
        const bool inputFinite = BlockRoadDriver::allFinite (audio);

        if (! inputFinite)
        {
            samplesSinceNonFiniteInput = 0;
            ++blocksWithNonFiniteInput;
        }

        processor.processBlock (audio, midi);

        if (inputFinite && samplesSinceNonFiniteInput >= recoverySamples && ! BlockRoadDriver::allFinite (audio))
            if (++nonFiniteOutputBlocks == 1)
                ADD_FAILURE() << "first non-finite output in block " << block << " of " << numSamples << " samples, "
                              << audio.getNumChannels() << " channels, Quality index " << processor.oversamplingOrder;

        if (inputFinite)
            samplesSinceNonFiniteInput += numSamples;
    }

    EXPECT_EQ (nonFiniteOutputBlocks, 0);
    // Non-finite input is silenced on the way in; nothing inside may turn non-finite.
    EXPECT_EQ (processor.nonFiniteRecoveries, 0);
    EXPECT_GT (blocksWithNonFiniteInput, 20) << "the session should have sent non-finite bursts";
}

// Without Quality changes nothing is rebuilt, so only the road itself can clear
// a burst out of its filters, detectors and look-ahead.
TEST (ProcessBlockNonFiniteInput, OutputIsFiniteAgainWithinASecondOfFiniteInputAtEveryQuality)
{
    juce::Random random { 5521 };
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> audio (2, maximumBlockSize);

    for (int quality = 0; quality < 5; ++quality)
    {
        VelmoraAudioProcessor processor;
        BlockRoadDriver::setQuality (processor, quality);
        BlockRoadDriver::prepare (processor, 2, sampleRate, maximumBlockSize);

        for (int burst = 0; burst < 2; ++burst)
        {
            for (int block = 0; block < 3; ++block)
            {
                BlockRoadDriver::fillWithNoise (audio, random);
                BlockRoadDriver::injectNonFiniteSamples (audio, random);
                processor.processBlock (audio, midi);
            }

            int finiteSamples = 0;
            bool finiteAfterASecond = true;

            while (finiteSamples < recoverySamples + 4 * maximumBlockSize)
            {
                BlockRoadDriver::moveParametersAtRandom (processor, random, 0.1f);
                BlockRoadDriver::fillWithNoise (audio, random);
                processor.processBlock (audio, midi);

                if (finiteSamples >= recoverySamples)
                    finiteAfterASecond &= BlockRoadDriver::allFinite (audio);

                finiteSamples += maximumBlockSize;
            }

            EXPECT_TRUE (finiteAfterASecond) << "Quality index " << quality << ", burst " << burst;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (MonoAndStereo, ProcessBlockStress, ::testing::Values (1, 2),
                          [] (const auto& layout) { return BlockRoadDriver::layoutName (layout.param); });
