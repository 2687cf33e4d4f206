#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class ParamSmooth;

// The plug-in's 18 host parameters: their order, IDs, names, ranges, defaults,
// labels and text conversions, and the units their smoothers map to.
class ParameterSet
{
public:
    // Host parameter indices, named after the parameter IDs.
    enum Index
    {
        thresh, knee, ratio, bypass, freqLo, freqHi, output, stereolink, msencode,
        oversample, audition, hicut, saturation, mix, atk, rel, lookahead, meter,
        count
    };

    // Creates the parameter objects into params[0 .. count - 1]; the caller owns
    // them until it hands them to addParameter. Each choice parameter copies its list.
    static void createParameters (juce::AudioProcessorParameter** params,
                                  const juce::StringArray& qualityChoiceNames,
                                  const juce::StringArray& auditionChoiceNames);

    // Gives the smoothers of Output, Intensity, Processing, Knee, Attack and
    // Release (in this order) the mapping from normalised values to their units.
    static void installSmootherMappings (ParamSmooth* smoothers, juce::AudioProcessorParameter* const* params);

    // The four parameters that are normalised in their own right, in their units.
    static float bandEdgeHz (float normalised);  // 1 kHz to 20 kHz, logarithmic
    static float hiCutHz (float normalised);     // 3 kHz to 20 kHz, logarithmic
    static float attackMs (float normalised);    // 0 to 30 ms
    static float releaseMs (float normalised);   // 1 to 120 ms
};
