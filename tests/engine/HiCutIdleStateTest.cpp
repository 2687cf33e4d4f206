// While the high cut is idle (at 20 kHz, or under Difference audition at any
// cutoff) the block road feeds its filter only the end of each block. The
// filter's state must still be that of one fed every sample, to within 1e-6 of
// full scale, so that its output is too once the cut comes in.

#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "LoudQuietSilentBlocks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    using P = ParameterSet;
    constexpr int blockSize = 512;
    constexpr int auditionOff = 0, auditionDifference = 1;

    // The largest difference between the outputs of copies of two filters, fed
    // the same noise: what the cut would give on coming in.
    float largestOutputDifference (juce::dsp::FirstOrderTPTFilter<float> a,
                                   juce::dsp::FirstOrderTPTFilter<float> b, juce::Random& random)
    {
        float largest = 0.0f;
        for (int i = 0; i < blockSize; ++i)
            for (int c = 0; c < 2; ++c)
            {
                const float x = random.nextFloat() * 2.0f - 1.0f;
                largest = std::max (largest, std::abs (a.processSample (c, x) - b.processSample (c, x)));
            }
        return largest;
    }
}

TEST (HiCutIdleState, FilterStateFollowsAFilterFedEverySample)
{
    // A processing rate of 768 kHz is that of 16x at 48 kHz.
    const struct { double rate; float hiCut; int audition; } cases[] = {
        { 48000.0, 1.0f, auditionOff },
        { 768000.0, 1.0f, auditionOff },
        { 48000.0, 0.0f, auditionDifference },
        { 768000.0, 0.0f, auditionDifference },
    };

    juce::ScopedNoDenormals noDenormals; // as the road runs

    for (const auto& c : cases)
    {
        VelmoraAudioProcessor processor;
        processor.params[P::hicut]->setValue (0.5f);
        processor.prepareToPlay (c.rate, blockSize);

        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (5);

        // The cut moves to its cutoff over one block, fed every sample; then
        // goes idle.
        processor.params[P::hicut]->setValue (c.hiCut);
        fillLoudQuietSilent (block, 0, random);
        processor.processBlock (block, midi);
        *dynamic_cast<juce::AudioParameterChoice*> (processor.params[P::audition]) = c.audition;

        const auto cutoff = processor.hiCutFilter.getCutoffFrequency();
        ASSERT_FLOAT_EQ (cutoff, P::hiCutHz (c.hiCut));
        auto reference = processor.hiCutFilter;

        for (int blockNumber = 1; blockNumber < 40; ++blockNumber)
        {
            fillLoudQuietSilent (block, blockNumber, random);

            // At 1X with nothing else on the filter hears the host's samples.
            for (int i = 0; i < blockSize; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    reference.processSample (ch, block.getSample (ch, i));

            processor.processBlock (block, midi);

            ASSERT_EQ (processor.hiCutFilter.getCutoffFrequency(), cutoff);
            ASSERT_LE (largestOutputDifference (processor.hiCutFilter, reference, random), 1.0e-6f)
                << "rate " << c.rate << ", hicut " << c.hiCut << ", block " << blockNumber;
        }
    }
}

// A project opened in "Difference" never ramps the cut outside that audition;
// its cutoff must still be the parameter's once the audition is turned off.
TEST (HiCutIdleState, CutoffFollowsTheParameterOfAProjectOpenedInDifference)
{
    VelmoraAudioProcessor processor;
    processor.params[P::audition]->setValue (0.5f); // "Difference", the middle of three choices
    processor.params[P::hicut]->setValue (0.5f);
    processor.prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    for (int i = 0; i < 3; ++i)
    {
        block.clear();
        processor.processBlock (block, midi);
    }

    processor.params[P::audition]->setValue (0.0f);
    block.clear();
    processor.processBlock (block, midi);

    EXPECT_FLOAT_EQ (processor.hiCutFilter.getCutoffFrequency(), P::hiCutHz (0.5f));
}
