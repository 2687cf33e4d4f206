// Every settable parameter ramped within a block to exactly 0 and to exactly 1
// and back, over short odd block lengths where the ramp's last step can land a
// hair outside the range, at every Quality: the output stays finite without the
// road ever having to recover from a non-finite value.

#include "BlockRoadDriver.h"

#include "engine/ParameterSet.h"

#include <gtest/gtest.h>

namespace
{
using P = ParameterSet;
constexpr int blockLengths[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 127, 257, 511 };

void fillWithSteadyNoise (juce::AudioBuffer<float>& audio, juce::Random& random)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (channel, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));
}
} // namespace

class ProcessBlockRampEdges : public ::testing::TestWithParam<int>
{
};

TEST_P (ProcessBlockRampEdges, RampsToEitherEndOfEveryParameterKeepTheOutputFinite)
{
    const int quality = GetParam();

    for (int index = 0; index < P::count; ++index)
    {
        if (index == P::meter)
            continue;

        VelmoraAudioProcessor processor;
        BlockRoadDriver::setQuality (processor, quality);
        BlockRoadDriver::prepare (processor, 2, 48000.0, 512);
        auto* parameter = processor.params[index];

        juce::Random random (1000 * quality + index);
        juce::AudioBuffer<float> storage (2, 512);
        juce::MidiBuffer midi;
        int failures = 0;

        for (const int length : blockLengths)
            for (const float end : { 0.0f, 1.0f })
                for (const float value : { random.nextFloat(), end, random.nextFloat(), end, 1.0f - end })
                {
                    parameter->setValue (value);
                    juce::AudioBuffer<float> audio (storage.getArrayOfWritePointers(), 2, length);
                    fillWithSteadyNoise (audio, random);
                    processor.processBlock (audio, midi);

                    // The road silences what is not finite; it must not have had to.
                    const bool finite = BlockRoadDriver::allFinite (audio) && processor.nonFiniteRecoveries == 0;
                    if (! finite && ++failures == 1)
                        ADD_FAILURE() << parameter->getName (32) << " at " << value << " in a block of " << length;
                }

        EXPECT_EQ (failures, 0) << parameter->getName (32);
    }
}

INSTANTIATE_TEST_SUITE_P (EveryQuality, ProcessBlockRampEdges, ::testing::Range (0, 5),
                          [] (const auto& test) { return "Quality" + std::to_string (test.param); });
