#pragma once

#include "PluginHost.h"

#include <functional>

// Test signals and measurements shared by the host-level audio tests.
namespace HostSignals
{
juce::AudioBuffer<float> sine (int numChannels, int numSamples, double frequency, double sampleRate, float amplitude);

// A raised-cosine pulse of the given width starting at `start`: its energy lies
// well below a quarter of the sample rate, so its delay through a linear-phase
// or allpass filter is the filter's low-frequency group delay.
juce::AudioBuffer<float> hannPulse (int numChannels, int numSamples, int start, int width, float amplitude);

// Applies "ID:=TEXT" or "ID=VALUE" assignments; a refused one fails the test.
void apply (PluginHost& host, const std::vector<juce::String>& assignments);

// Renders one host block at a time, calling beforeBlock (block index) on this
// thread before each, so parameter changes reach the plug-in with that block.
void renderBlockByBlock (PluginHost& host, juce::AudioBuffer<float>& audio,
                         const std::function<void (int)>& beforeBlock);

// Largest |a - b| over every channel from sample `from` on.
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from = 0);

// Largest magnitude over every channel from sample `from` on.
float peak (const juce::AudioBuffer<float>& audio, int from = 0);

// RMS level of numSamples samples of one channel from sample `from` on, in dB.
double rmsDecibels (const juce::AudioBuffer<float>& audio, int channel, int from, int numSamples);

// The lag, in samples and with a sub-sample part, at which `output` best matches
// `input`: the peak of their cross-correlation over lags 0 to maxLag, refined by
// a parabola through the peak and its two neighbours.
double delayInSamples (const float* input, const float* output, int numSamples, int maxLag);
}
