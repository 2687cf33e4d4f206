#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Energy of a signal within a frequency band, and its change between two signals.
//
// Method: a short-time Fourier transform with 4096-point Hann-windowed frames
// hopping by a quarter frame. The squared magnitudes of the bins whose centre
// frequency lies in [lowHz, highHz) are summed over every frame and channel.
// Squared Hann windows at quarter-frame hops add up to a constant, so every
// sample weighs alike and the sum is proportional to the band's energy
// (Parseval). A change in dB between two signals of the same rate is exact up to
// the leakage of the window across the band edges (about two bins, 24 Hz at 48 kHz).
class BandEnergy
{
public:
    struct Band
    {
        double lowHz;
        double highHz;
    };

    static constexpr Band sibilance { 4000.0, 10000.0 };
    static constexpr Band voiceBody { 200.0, 2000.0 };

    // Summed squared bin magnitudes of all channels in the band (arbitrary unit).
    static double measure (const juce::AudioBuffer<float>& signal, double sampleRate, Band band);

    // 10 log10 (energy after / energy before) in the band; 0 when both are silent.
    static double changeInDecibels (const juce::AudioBuffer<float>& before,
                                    const juce::AudioBuffer<float>& after,
                                    double sampleRate, Band band);
};
