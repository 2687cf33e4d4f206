/*
 * Puts a processor through blocks under test control and measures what comes out. Preparation
 * fixes layout, rate and block size before any block runs; between blocks the callers move
 * parameters and refill or spoil a buffer in place. Random moves pass over Quality, so it changes
 * only through its own setter. The random functions draw from the caller's juce::Random, so the
 * same seed and the same order of calls repeat a run.
 */
#include "BlockRoadDriver.h"

#include "RandomDraws.h"

#include "engine/ParameterSet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BlockRoadDriver
{
void prepare (VelmoraAudioProcessor& processor, int numChannels, double sampleRate, int blockSize)
{
    const auto channels = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channels);
    layout.outputBuses.add (channels);
    processor.setBusesLayout (layout);
    // Stores the rate and block size that getSampleRate and getBlockSize report, which calling
    // prepareToPlay directly does not do.
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

void moveParametersAtRandom (VelmoraAudioProcessor& processor, juce::Random& random, float chanceOfEachMove)
{
    // Quality is tested first, so it uses up no draw; a second draw follows only when a parameter
    // moves.
    for (int index = 0; index < ParameterSet::count; ++index)
        if (index != ParameterSet::oversample && random.nextFloat() < chanceOfEachMove)
            processor.params[index]->setValue (RandomDraws::normalisedValue (random));
}

void setQuality (VelmoraAudioProcessor& processor, int qualityIndex)
{
    auto* quality = static_cast<juce::AudioParameterChoice*> (processor.params[ParameterSet::oversample]);
    *quality = qualityIndex;
}

void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    // A draw of 0 gives -100 dB, which the second argument turns into a gain of exactly 0; a draw
    // of 1 gives +12 dB, a gain of about 3.98.
    const auto level = juce::Decibels::decibelsToGain (RandomDraws::normalisedValue (random) * 112.0f - 100.0f, -100.0f);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, level * (2.0f * random.nextFloat() - 1.0f));
}

void injectNonFiniteSamples (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    constexpr float nonFinite[] = { std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity() };

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (random.nextInt (4) == 0)
                buffer.setSample (channel, i, nonFinite[random.nextInt (3)]);
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;

    return true;
}

float processSideBySide (VelmoraAudioProcessor& tested, juce::AudioBuffer<float>& audio,
                         VelmoraAudioProcessor& reference, juce::AudioBuffer<float>& referenceAudio)
{
    // The copy comes first because processBlock overwrites audio with its output.
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        referenceAudio.copyFrom (channel, 0, audio, channel, 0, audio.getNumSamples());

    juce::MidiBuffer midi;
    tested.processBlock (audio, midi);
    reference.processBlock (referenceAudio, midi);

    float largest = 0.0f;

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (audio.getSample (channel, i) - referenceAudio.getSample (channel, i)));

    return largest;
}

std::string layoutName (int numChannels)
{
    return numChannels == 1 ? "Mono" : "Stereo";
}
} // namespace BlockRoadDriver
