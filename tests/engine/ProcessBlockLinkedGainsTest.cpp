// With Stereo Link held at 100 % the road computes one gain for both channels
// instead of each channel's and their lower one. Against the full form, run
// at a link a hair below 100 % (which moves a gain by less than 1e-7), the
// output stays within 1e-6 of full scale: at default and at acting settings,
// while the detection parameters and the link itself ramp (to exactly 0 and
// 1 too), over odd and even block lengths, at every Quality.

#include "BlockRoadDriver.h"

#include "engine/ParameterSet.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using P = ParameterSet;
constexpr float justBelowFullLink = 0.99999994f;
constexpr int blockLengths[] = { 512, 1, 7, 128, 129, 511, 512, 64, 333, 512 };

// Bursts of noise at levels that cross the knee, and stretches of quiet.
void fillWithBursts (juce::AudioBuffer<float>& audio, juce::Random& random, int block)
{
    const float level = block % 3 == 2 ? 0.01f : 0.2f + 0.6f * random.nextFloat();
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (channel, i, level * (channel == 0 ? 1.0f : 0.5f) * (2.0f * random.nextFloat() - 1.0f));
}

// What changes before a block: nothing, a detection parameter, or the link.
void moveBetweenBlocks (VelmoraAudioProcessor& linked, VelmoraAudioProcessor& full, juce::Random& random, int block)
{
    static constexpr int detection[] = { P::thresh, P::knee, P::ratio, P::atk, P::rel, P::freqLo, P::freqHi };
    const int choice = block % 4;

    if (choice == 1)
    {
        const float ends[] = { 0.0f, 1.0f, random.nextFloat() };
        const int index = detection[random.nextInt (7)];
        const float value = ends[random.nextInt (3)];
        linked.params[index]->setValue (value);
        full.params[index]->setValue (value);
    }
    else if (choice == 2)
    {
        // Away from 100 % and, the block after, back: the link ramps both ways.
        const float link = block % 8 == 2 ? random.nextFloat() : 1.0f;
        linked.params[P::stereolink]->setValue (link);
        full.params[P::stereolink]->setValue (std::min (link, justBelowFullLink));
    }
}
} // namespace

class ProcessBlockLinkedGains : public ::testing::TestWithParam<int>
{
};

TEST_P (ProcessBlockLinkedGains, StayWithinTheBoundOfTheFullForm)
{
    const int quality = GetParam();

    for (const float thresholdDb : { -20.0f, -42.0f })
    {
        VelmoraAudioProcessor linked, full;
        full.params[P::stereolink]->setValue (justBelowFullLink);
        ASSERT_LT (full.params[P::stereolink]->getValue(), 1.0f);

        for (auto* processor : { &linked, &full })
        {
            auto* threshold = static_cast<juce::AudioParameterFloat*> (processor->params[P::thresh]);
            processor->params[P::thresh]->setValue (threshold->convertTo0to1 (thresholdDb));
            BlockRoadDriver::setQuality (*processor, quality);
            BlockRoadDriver::prepare (*processor, 2, 48000.0, 512);
        }

        juce::Random random (7 + quality);
        juce::AudioBuffer<float> linkedStorage (2, 512), fullStorage (2, 512);
        double worst = 0.0;

        for (int round = 0; round < 4; ++round)
            for (int b = 0; b < (int) std::size (blockLengths); ++b)
            {
                const int block = round * (int) std::size (blockLengths) + b;
                moveBetweenBlocks (linked, full, random, block);

                const int length = blockLengths[b];
                juce::AudioBuffer<float> linkedAudio (linkedStorage.getArrayOfWritePointers(), 2, length);
                juce::AudioBuffer<float> fullAudio (fullStorage.getArrayOfWritePointers(), 2, length);
                fillWithBursts (linkedAudio, random, block);
                worst = std::max (worst, (double) BlockRoadDriver::processSideBySide (linked, linkedAudio, full, fullAudio));
            }

        EXPECT_LE (worst, 1.0e-6) << "threshold " << thresholdDb << " dB";
        EXPECT_EQ (linked.nonFiniteRecoveries, 0);
    }
}

INSTANTIATE_TEST_SUITE_P (EveryQuality, ProcessBlockLinkedGains, ::testing::Range (0, 5),
                          [] (const auto& test) { return "Quality" + std::to_string (test.param); });
