/*
 * Generates test signals, drives a plug-in host and measures audio buffers. The generators return
 * new buffers, the two functions that take a PluginHost set its parameters or render over the
 * caller's audio in place, and the measurements only read. Nothing is kept here between calls.
 */
#include "HostSignals.h"

#include <gtest/gtest.h>

namespace HostSignals
{
juce::AudioBuffer<float> sine (int numChannels, int numSamples, double frequency, double sampleRate, float amplitude)
{
    juce::AudioBuffer<float> signal (numChannels, numSamples);
    const auto step = juce::MathConstants<double>::twoPi * frequency / sampleRate;

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            signal.setSample (channel, i, amplitude * (float) std::sin (step * i));

    return signal;
}

// Writes width + 1 samples, so start + width must lie inside the buffer and width must be above
// zero. With width 4 the samples are 0, 0.5, 1, 0.5 and 0 times the amplitude.
juce::AudioBuffer<float> hannPulse (int numChannels, int numSamples, int start, int width, float amplitude)
{
    juce::AudioBuffer<float> signal (numChannels, numSamples);
    signal.clear();

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i <= width; ++i)
            signal.setSample (channel, start + i,
                              amplitude * 0.5f * (1.0f - (float) std::cos (juce::MathConstants<double>::twoPi * i / width)));

    return signal;
}

void apply (PluginHost& host, const std::vector<juce::String>& assignments)
{
    for (const auto& assignment : assignments)
    {
        juce::String error;
        // EXPECT lets the remaining assignments go through after a refusal.
        EXPECT_NE (host.applyParameterAssignment (assignment, error), nullptr) << assignment << ": " << error;
    }
}

void renderBlockByBlock (PluginHost& host, juce::AudioBuffer<float>& audio,
                         const std::function<void (int)>& beforeBlock)
{
    const auto blockSize = host.getSetup().blockSize;

    for (int start = 0, block = 0; start < audio.getNumSamples(); start += blockSize, ++block)
    {
        beforeBlock (block);
        // The view points into the caller's memory, so rendering it changes the audio itself. The
        // last block may be short: 1200 samples in blocks of 512 go as 512, 512 and 176.
        juce::AudioBuffer<float> view (audio.getArrayOfWritePointers(), audio.getNumChannels(), start,
                                       juce::jmin (blockSize, audio.getNumSamples() - start));
        host.render (view);
    }
}

// The loops follow a's size, so b needs at least as many channels and samples.
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from)
{
    float largest = 0.0f;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = from; i < a.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

    return largest;
}

float peak (const juce::AudioBuffer<float>& audio, int from)
{
    float largest = 0.0f;

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        largest = juce::jmax (largest, audio.getMagnitude (channel, from, audio.getNumSamples() - from));

    return largest;
}

double rmsDecibels (const juce::AudioBuffer<float>& audio, int channel, int from, int numSamples)
{
    // Silence reads as -400 dB instead of minus infinity.
    return juce::Decibels::gainToDecibels ((double) audio.getRMSLevel (channel, from, numSamples), -400.0);
}

double delayInSamples (const float* input, const float* output, int numSamples, int maxLag)
{
    std::vector<double> correlation ((size_t) maxLag + 1, 0.0);

    for (int lag = 0; lag <= maxLag; ++lag)
        for (int i = 0; i + lag < numSamples; ++i)
            correlation[(size_t) lag] += (double) input[i] * output[i + lag];

    const auto best = (int) std::distance (correlation.begin(), std::max_element (correlation.begin(), correlation.end()));

    // A peak at either end lacks a neighbour for the parabola, so the whole lag is returned. Two
    // silent signals also leave here, with 0.
    if (best == 0 || best == maxLag)
        return best;

    const auto before = correlation[(size_t) best - 1];
    const auto at = correlation[(size_t) best];
    const auto after = correlation[(size_t) best + 1];
    // Neighbours 4 and 6 around a peak of 10 give 0.5 * -2 / -10, so 0.1 is added to the lag. The
    // divisor cannot be zero, as max_element picks the first maximum and the value before it is
    // smaller.
    return best + 0.5 * (before - after) / (before - 2.0 * at + after);
}
}
