#pragma once

#include "engine/PluginProcessor.h"

// Drives the processor's block road as an unpredictable host would: preparation
// for a layout, random parameter moves between blocks and test signals.
namespace BlockRoadDriver
{
// Sets the processor's buses to numChannels in and out and prepares it.
void prepare (VelmoraAudioProcessor&, int numChannels, double sampleRate, int blockSize);

// Gives each parameter but Quality, with the given chance, a new random value:
// floats anywhere in their range and often exactly at either end, switches and
// choices any of their states.
void moveParametersAtRandom (VelmoraAudioProcessor&, juce::Random&, float chanceOfEachMove);

// Sets Quality to the given index, 0 to 4.
void setQuality (VelmoraAudioProcessor&, int qualityIndex);

// Fills the buffer with noise of a random level from silence to +12 dBFS.
void fillWithNoise (juce::AudioBuffer<float>&, juce::Random&);

// Scatters NaN and infinities of both signs over the buffer.
void injectNonFiniteSamples (juce::AudioBuffer<float>&, juce::Random&);

bool allFinite (const juce::AudioBuffer<float>&);

// Runs audio through tested and the same samples, copied into reference's
// buffer of the same size, through reference; gives the largest difference
// between their outputs.
float processSideBySide (VelmoraAudioProcessor& tested, juce::AudioBuffer<float>& audio,
                         VelmoraAudioProcessor& reference, juce::AudioBuffer<float>& referenceAudio);

// "Mono" or "Stereo", for the names of tests run in both layouts.
std::string layoutName (int numChannels);
} // namespace BlockRoadDriver
