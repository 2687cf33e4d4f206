#pragma once

#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

// The parameter settings the processor benchmarks run at.
namespace BenchSettings
{
    enum Kind
    {
        // Every parameter at its default: the gain computers rarely pass the
        // knee, and below it they skip the logarithm.
        defaults = 0,

        // Processing at -42 dB, the rest at defaults, as a user sets it: on
        // speech the gain computers work on every sample of the sibilants and
        // in much of the voice between them.
        acting = 1
    };

    constexpr float actingThreshold = 0.3f; // normalised Processing, -42 dB

    // Sets the parameters of that kind on a processor that is not yet prepared.
    inline void apply (VelmoraAudioProcessor& processor, Kind kind)
    {
        if (kind == acting)
            processor.params[ParameterSet::thresh]->setValue (actingThreshold);
    }

    inline const char* name (Kind kind)
    {
        return kind == acting ? "acting" : "defaults";
    }
}
