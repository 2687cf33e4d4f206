// Without saturation the block road feeds the saturator only the end of each
// block, on a copy. Its state must still be that of a saturator fed every
// sample, to within what a float can hold of a full-scale signal.

#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "engine/SaturationProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    constexpr float tolerance = 1.0e-6f; // of full scale

    // Loud noise, quiet noise and silence, changing within blocks, so that some
    // blocks end loud after silence and some end silent after a loud start.
    void fillBlock (juce::AudioBuffer<float>& block, int blockNumber, juce::Random& random)
    {
        for (int c = 0; c < block.getNumChannels(); ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                const int part = (blockNumber * blockSize + i + 150 * c) / 300 % 3;
                const float level = part == 0 ? 0.9f : part == 1 ? 0.02f : 0.0f;
                block.setSample (c, i, level * (random.nextFloat() * 2.0f - 1.0f));
            }
    }

    float saturationOffDrive()
    {
        return std::pow (10.0f, -42.0f * 0.05f);
    }

    float largestStateDifference (const SaturationProcessor& a, const SaturationProcessor& b, int channels)
    {
        float largest = 0.0f;
        for (int k = 0; k < channels * SaturationProcessor::statesPerChannel; ++k)
            largest = std::max (largest, std::abs (a.stateMemory[k] - b.stateMemory[k]));
        return largest;
    }
}

TEST (SaturationEnvelopeTail, SaturatorWithoutSaturationEndsEachBlockAsIfFedEverySample)
{
    VelmoraAudioProcessor processor;
    processor.prepareToPlay (rate, blockSize);

    SaturationProcessor reference;
    reference.prepare (rate, 2);
    reference.drive = saturationOffDrive();

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (7);

    for (int blockNumber = 0; blockNumber < 40; ++blockNumber)
    {
        fillBlock (block, blockNumber, random);

        // At 1X without look-ahead the saturator hears the host's samples.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                auto sample = block.getSample (c, i);
                reference.process (sample, c);
            }

        processor.processBlock (block, midi);

        ASSERT_EQ (processor.saturator.drive, reference.drive);
        ASSERT_LE (largestStateDifference (processor.saturator, reference, 2), tolerance) << "block " << blockNumber;
    }
}
