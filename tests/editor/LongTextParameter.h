#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A parameter whose value text is always 40 characters long, whatever length is
// asked for, and which remembers the length it was last asked for: it shows
// what the callers ask for and that they keep to it.
class LongTextParameter : public juce::AudioParameterFloat
{
public:
    LongTextParameter() : juce::AudioParameterFloat ({ "long", 1 }, "Long", 0.0f, 1.0f, 0.5f) {}

    juce::String getText (float, int maximumLength) const override
    {
        lastAskedLength = maximumLength;
        return juce::String::repeatedString ("0123456789", 4);
    }

    juce::String getLabel() const override { return "u"; }

    mutable int lastAskedLength = -1;
};
