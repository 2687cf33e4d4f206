#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Stereo test signals for the benchmarks, at 48 kHz.
namespace BenchSignals
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    enum Kind
    {
        speech = 0,
        pinkNoise = 1
    };

    // The speech sample made at build time, or an empty buffer with the reason in
    // whyMissing when it cannot be read.
    juce::AudioBuffer<float> loadSpeech (juce::String& whyMissing);

    // A few seconds of stereo pink noise around -18 dBFS, the same on every run.
    juce::AudioBuffer<float> makePinkNoise();

    // The signal of that kind; empty (see whyMissing) when it is not available.
    const juce::AudioBuffer<float>& get (Kind kind, juce::String& whyMissing);

    // Copies the next block of signal into block, wrapping round at its end.
    void copyNextBlock (const juce::AudioBuffer<float>& signal, int& position, juce::AudioBuffer<float>& block);
}
