// The block road at every sample rate a host may run it at, from 8 kHz, where
// even the band's defaults and the high cut's whole range lie above Nyquist at
// 1X, to 384 kHz at 16x.

#include "BlockRoadDriver.h"

#include "engine/ParameterSet.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using P = ParameterSet;
constexpr double hostRates[] = { 8000.0,  11025.0, 16000.0, 22050.0,  32000.0,  44100.0,
                                 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0 };
constexpr int maximumBlockSize = 512;

// How far above the input's peak the output may reach, before the output gain.
constexpr float peakBound = 4.0f;

float peakOf (const juce::AudioBuffer<float>& audio)
{
    float peak = 0.0f;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        peak = std::max (peak, audio.getMagnitude (channel, 0, audio.getNumSamples()));
    return peak;
}

// The output gain a block ends with, from the Output parameter's normalised value.
float outputGainOf (float normalised)
{
    return juce::Decibels::decibelsToGain (-10.0f + 30.0f * normalised);
}

void fillWithFullScaleNoise (juce::AudioBuffer<float>& audio, juce::Random& random)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (channel, i, random.nextBool() ? 1.0f - random.nextFloat() : random.nextFloat() - 1.0f);
}
} // namespace

// Every gain the road applies lies in 0..1, and the high cut, the saturation,
// the band and the oversampling filters raise a peak by little, so the output
// stays within four times the input's peak (1 here) times the largest output
// gain of the block, and never below unity for that, since bypass fades the
// output gain out. A stage that turned non-finite on finite input would be
// reset by the road and counted.
TEST (ProcessBlockSampleRates, OutputStaysWithinFourTimesThePeakTimesTheOutputGainAtEveryRateAndQuality)
{
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> storage (2, maximumBlockSize);

    for (const double rate : hostRates)
        for (int quality = 0; quality < 5; ++quality)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, Quality index " << quality);
            VelmoraAudioProcessor processor;
            BlockRoadDriver::setQuality (processor, quality);
            BlockRoadDriver::prepare (processor, 2, rate, maximumBlockSize);
            juce::Random random ((juce::int64) rate + quality);
            float worst = 0.0f;

            for (int block = 0; block < 24; ++block)
            {
                const float outputBefore = processor.params[P::output]->getValue();
                BlockRoadDriver::moveParametersAtRandom (processor, random, 0.5f);
                const float largestGain = std::max ({ 1.0f, outputGainOf (outputBefore),
                                                      outputGainOf (processor.params[P::output]->getValue()) });

                const int length = block % 3 == 0 ? maximumBlockSize : 1 + random.nextInt (maximumBlockSize);
                juce::AudioBuffer<float> audio (storage.getArrayOfWritePointers(), 2, length);
                fillWithFullScaleNoise (audio, random);
                processor.processBlock (audio, midi);

                worst = std::max (worst, peakOf (audio) / largestGain);
            }

            EXPECT_LE (worst, peakBound);
            EXPECT_EQ (processor.nonFiniteRecoveries, 0);
        }
}

// A cutoff from the processing rate's Nyquist frequency on passes the audio,
// whether the cut is moving (the first block, or a Hicut move, which filter
// sample by sample) or settled.
TEST (ProcessBlockSampleRates, HighCutAboveNyquistPassesTheAudio)
{
    const struct { double rate; float hiCut; } cases[] = {
        { 8000.0, 0.5f }, { 16000.0, 0.9f }, { 22050.0, 0.8f }, { 32000.0, 1.0f }, { 32000.0, 0.9f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, Hicut " << P::hiCutHz (c.hiCut) << " Hz");
        VelmoraAudioProcessor processor;
        processor.params[P::hicut]->setValue (c.hiCut);
        BlockRoadDriver::prepare (processor, 2, c.rate, maximumBlockSize);

        juce::MidiBuffer midi;
        juce::AudioBuffer<float> audio (2, maximumBlockSize);
        for (int block = 0; block < 8; ++block)
        {
            // A quiet 500 Hz tone lies far below the band and the threshold.
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < maximumBlockSize; ++i)
                    audio.setSample (channel, i, 0.05f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 500.0
                                                                            * (block * maximumBlockSize + i) / c.rate));

            const auto input = audio;
            // Another cutoff above Nyquist: the cut filters sample by sample.
            if (block == 4)
                processor.params[P::hicut]->setValue (c.hiCut < 1.0f ? 1.0f : 0.95f);

            processor.processBlock (audio, midi);

            // The saturator's envelopes start from rest, which shapes the first
            // few samples of the first block.
            if (block == 0)
            {
                EXPECT_LE (peakOf (audio), 0.05f * 1.01f);
                continue;
            }

            // The cut's phase shift is of no interest here, only what it lets through.
            for (int channel = 0; channel < 2; ++channel)
                EXPECT_NEAR (juce::Decibels::gainToDecibels (audio.getRMSLevel (channel, 0, maximumBlockSize)
                                                             / input.getRMSLevel (channel, 0, maximumBlockSize)),
                             0.0f, 0.01f)
                    << "block " << block;
        }

        EXPECT_EQ (processor.nonFiniteRecoveries, 0);
    }
}

// At low rates the band's upper edges, and its lower ones near the top, lie
// above Nyquist and are held below it. An edge swept from there down into the
// band within one block must not ring the band out many times over: in
// "Filter" audition the band is what the user hears.
TEST (ProcessBlockSampleRates, BandEdgesSweptDownFromNearNyquistKeepTheFilterAuditionWithinTheBound)
{
    const struct { float lowerFrom, lowerTo, upperFrom, upperTo; } sweeps[] = {
        { 1.0f, 0.0f, 1.0f, 1.0f },
        { 0.537243485f, 0.537243485f, 0.768621922f, 0.05f },
        { 1.0f, 0.28f, 0.99f, 0.08f },
    };

    juce::MidiBuffer midi;
    juce::AudioBuffer<float> audio (2, maximumBlockSize);

    for (const double rate : { 8000.0, 11025.0, 16000.0, 22050.0, 32000.0 })
        for (const auto& sweep : sweeps)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, lower edge " << sweep.lowerFrom << " to " << sweep.lowerTo
                                             << ", upper edge " << sweep.upperFrom << " to " << sweep.upperTo);
            VelmoraAudioProcessor processor;
            processor.params[P::audition]->setValue (1.0f); // "Filter", the last of the three
            processor.params[P::freqLo]->setValue (sweep.lowerFrom);
            processor.params[P::freqHi]->setValue (sweep.upperFrom);
            BlockRoadDriver::prepare (processor, 2, rate, maximumBlockSize);
            juce::Random random (7);
            float peak = 0.0f;

            for (int block = 0; block < 8; ++block)
            {
                if (block == 4)
                {
                    processor.params[P::freqLo]->setValue (sweep.lowerTo);
                    processor.params[P::freqHi]->setValue (sweep.upperTo);
                }

                fillWithFullScaleNoise (audio, random);
                processor.processBlock (audio, midi);
                peak = std::max (peak, peakOf (audio));
            }

            EXPECT_LE (peak, peakBound);
        }
}
