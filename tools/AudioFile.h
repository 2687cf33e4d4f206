#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// A whole audio file held in memory: its samples and its sample rate.
struct AudioFile
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;

    // Reads any format JUCE's basic formats know (WAV, AIFF). On failure returns
    // false and says why in errorMessage.
    bool read (const juce::File& file, juce::String& errorMessage);

    // Writes a 32-bit float WAV file, so nothing is lost to rounding or clipping
    // between the plug-in and a later measurement.
    bool write (const juce::File& file, juce::String& errorMessage) const;
};
