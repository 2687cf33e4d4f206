// Preparing again for a larger block at the same rate and width: the whole of
// every block must still go through the side-chain band, as in a processor
// prepared for that block size from the start.

#include "BlockRoadDriver.h"

#include "engine/ParameterSet.h"

#include <gtest/gtest.h>

TEST (ProcessBlockPreparation, LargerBlockAtTheSameRateIsFilteredWhole)
{
    constexpr double rate = 48000.0;
    constexpr int smallBlock = 256, largeBlock = 1024;

    VelmoraAudioProcessor preparedTwice, preparedOnce;
    for (auto* processor : { &preparedTwice, &preparedOnce })
        processor->params[ParameterSet::audition]->setValue (1.0f); // "Filter": the output is the band

    BlockRoadDriver::prepare (preparedTwice, 2, rate, smallBlock);
    preparedTwice.prepareToPlay (rate, largeBlock);
    BlockRoadDriver::prepare (preparedOnce, 2, rate, largeBlock);

    juce::Random random (21);
    juce::MidiBuffer midi;
    for (int block = 0; block < 4; ++block)
    {
        juce::AudioBuffer<float> a (2, largeBlock);
        BlockRoadDriver::fillWithNoise (a, random);
        juce::AudioBuffer<float> b (a);

        preparedTwice.processBlock (a, midi);
        preparedOnce.processBlock (b, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < largeBlock; ++i)
                ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << "block " << block << ", channel " << ch << ", sample " << i;
    }
}

// A host may prepare for blocks of no samples and then send real ones; the road
// must process them whole, at any Quality. Before, the block was cut into pieces
// of the prepared size, 0, for ever.
TEST (ProcessBlockPreparation, PreparedForEmptyBlocksThenProcessesBlocksOfAnyLength)
{
    constexpr int lengths[] = { 0, 1, 37, 512, 2048, 3 };

    for (int quality : { 0, 2, 4 })
    {
        SCOPED_TRACE (testing::Message() << "Quality index " << quality);
        VelmoraAudioProcessor processor;
        BlockRoadDriver::setQuality (processor, quality);
        BlockRoadDriver::prepare (processor, 2, 48000.0, 0);

        juce::Random random (quality);
        juce::MidiBuffer midi;
        for (const int length : lengths)
        {
            juce::AudioBuffer<float> audio (2, length);
            BlockRoadDriver::fillWithNoise (audio, random);
            processor.processBlock (audio, midi);
            EXPECT_TRUE (BlockRoadDriver::allFinite (audio)) << length << " samples";
        }

        EXPECT_EQ (processor.oversamplingOrder, quality);
    }
}
