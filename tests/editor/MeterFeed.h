#pragma once

#include "engine/PluginProcessor.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Drives the processor's meter bridges as its audio thread would: whole
// meter frames of one constant value on every channel.
class MeterFeed
{
public:
    explicit MeterFeed (VelmoraAudioProcessor& p) : processor (p)
    {
        processor.prepareToPlay (sampleRate, blockSize);
    }

    void push (GUIMeterValueTimer& bridge, float value)
    {
        const auto samples = bridge.getSamplesPerFrame();
        juce::AudioBuffer<float> buffer (2, samples);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), value, samples);
        bridge.readBlock (buffer.getArrayOfReadPointers(), samples, 1);
    }

    // One frame into each of the three bridges: gain, input level, detected level.
    void pushAll (float gain, float input, float detected)
    {
        push (processor.meterValueTimer1, gain);
        push (processor.meterValueTimer2, input);
        push (processor.meterValueTimer3, detected);
    }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;
    VelmoraAudioProcessor& processor;
};

