// The saturator's state in the block road against a saturator fed every
// sample. With saturation the road runs every sample through it; without, it
// defers the samples and feeds only the end of them, on copies, once the
// saturator is used again; the state must then still be that of a saturator
// fed every sample to within 1e-6 of full scale. Here the whole run is idle,
// so the backlog starts from the saturator's cleared state.

#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "LoudQuietSilentBlocks.h"
#include "engine/ParamSmooth.h"
#include "engine/SaturationProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;

    // The drive of the saturator at a Saturation value s (0..1).
    float driveAt (float s)
    {
        return std::pow (10.0f, ((1.0f - s) * -42.0f) * 0.05f);
    }

    float largestStateDifference (const SaturationProcessor& a, const SaturationProcessor& b, int channels)
    {
        float largest = 0.0f;
        for (int k = 0; k < channels * SaturationProcessor::statesPerChannel; ++k)
            largest = std::max (largest, std::abs (a.stateMemory[k] - b.stateMemory[k]));
        return largest;
    }

    // The processor's saturator as the road would leave it after feeding it
    // what it is owed, the processor itself left alone.
    const SaturationProcessor& caughtUp (const VelmoraAudioProcessor& processor)
    {
        static SaturationProcessor copy;
        const auto& saturator = processor.saturator;
        copy.prepare (saturator.sampleRate, saturator.numChannels);
        std::copy (saturator.stateMemory.get(),
                   saturator.stateMemory.get() + saturator.numChannels * SaturationProcessor::statesPerChannel,
                   copy.stateMemory.get());
        copy.drive = saturator.drive;
        processor.saturatorBacklog.replay (copy);
        return copy;
    }
}

TEST (SaturationEnvelopeTail, SaturatorStateFollowsASaturatorFedEverySample)
{
    const struct { float saturation, tolerance; } cases[] = {
        { 0.0f, 1.0e-6f }, // only the end of each block, on a copy
        { 0.6f, 0.0f },    // every sample, in place
    };

    // The road flushes denormals for the whole block; so does the reference.
    juce::ScopedNoDenormals noDenormals;

    for (const auto& c : cases)
    {
        VelmoraAudioProcessor processor;
        processor.params[ParameterSet::saturation]->setValue (c.saturation);
        processor.prepareToPlay (rate, blockSize);

        SaturationProcessor reference;
        reference.prepare (rate, 2);
        reference.drive = driveAt (c.saturation);

        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (7);

        for (int blockNumber = 0; blockNumber < 40; ++blockNumber)
        {
            fillLoudQuietSilent (block, blockNumber, random);

            // At 1X without look-ahead the saturator hears the host's samples.
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                {
                    auto sample = block.getSample (ch, i);
                    reference.process (sample, ch);
                }

            processor.processBlock (block, midi);

            ASSERT_EQ (processor.saturator.drive, reference.drive) << c.saturation;
            ASSERT_LE (largestStateDifference (caughtUp (processor), reference, 2), c.tolerance)
                << "saturation " << c.saturation << ", block " << blockNumber;
        }
    }
}

// The deferred samples reach the saturator before the road uses it again: on a
// short block, its state still depends on what came before.
TEST (SaturationEnvelopeTail, RoadFeedsTheBacklogBeforeUsingTheSaturatorAgain)
{
    constexpr int shortBlock = 16;
    constexpr float raised = 0.6f;

    const struct Case
    {
        const char* name;
        float idleSaturation;
        float idleAudition; // normalised: "Difference"
    } cases[] = {
        { "saturation raised from 0 (ramp, per-sample form)", 0.0f, 0.0f },
        { "leaving Difference with saturation up (block form)", raised, 0.5f },
    };

    juce::ScopedNoDenormals noDenormals;

    for (const auto& c : cases)
    {
        VelmoraAudioProcessor processor;
        processor.params[ParameterSet::saturation]->setValue (c.idleSaturation);
        processor.params[ParameterSet::audition]->setValue (c.idleAudition);
        processor.prepareToPlay (rate, blockSize);

        SaturationProcessor reference;
        reference.prepare (rate, 2);
        ParamSmooth saturation;

        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (3);

        auto feedReference = [&] (const juce::AudioBuffer<float>& samples, int count)
        {
            saturation.rewind();
            for (int i = 0; i < count; ++i)
            {
                reference.drive = driveAt (saturation.getNextValue());
                for (int ch = 0; ch < 2; ++ch)
                {
                    auto sample = samples.getSample (ch, i);
                    reference.process (sample, ch);
                }
            }
        };

        // Loud until shortly before the end of the last idle block, so the
        // saturator owes a lot.
        for (int blockNumber = 0; blockNumber < 6; ++blockNumber)
        {
            fillLoudQuietSilent (block, blockNumber, random);
            saturation.setTarget (c.idleSaturation, blockSize);
            feedReference (block, blockSize);
            processor.processBlock (block, midi);
        }

        ASSERT_FALSE (processor.saturatorBacklog.isEmpty()) << c.name;

        processor.params[ParameterSet::saturation]->setValue (raised);
        processor.params[ParameterSet::audition]->setValue (0.0f);
        juce::AudioBuffer<float> shortOne (2, shortBlock);
        fillLoudQuietSilent (shortOne, 0, random);
        saturation.setTarget (raised, shortBlock);
        feedReference (shortOne, shortBlock);
        processor.processBlock (shortOne, midi);

        EXPECT_TRUE (processor.saturatorBacklog.isEmpty()) << c.name;
        EXPECT_LE (largestStateDifference (processor.saturator, reference, 2), 1.0e-6f) << c.name;
    }
}
