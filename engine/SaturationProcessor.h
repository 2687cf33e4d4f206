#pragma once

#include <juce_core/juce_core.h>

// Soft saturation whose curve follows the signal's own positive and negative
// envelopes, so peaks are rounded relative to the recent level.
class SaturationProcessor
{
public:
    // Sizes and clears the channel states when the rate or channel count changed;
    // recomputes the smoothing coefficient in any case.
    void prepare (double newSampleRate, int newNumChannels);

    // Saturates one sample in place and advances that channel's state.
    void process (float& sample, int channel);

    // Clears every channel's envelopes and gains, as after preparation.
    void reset() noexcept;

    // False once any channel's state holds NaN or infinity.
    bool hasFiniteState() const noexcept;

    double sampleRate = 0.0;
    int numChannels = 0;
    float smoothingCoefficient = 0.0f; // one-pole coefficient of every envelope and gain smoother
    float drive = 1.0f;                // level scale of the curve
    float amount = 0.0f;               // share of the curve applied, 0..1
    juce::HeapBlock<float> stateMemory;   // statesPerChannel floats per channel
    juce::HeapBlock<float*> channelStates;

    static constexpr int statesPerChannel = 16;

private:
    // Offsets into a channel's state.
    enum State
    {
        pos1, pos2, pos3, pos4,   // four one-poles following the positive part
        neg1, neg2, neg3, neg4,   // four following the negative part
        gainPos1, gainPos2,       // the positive-side gain smoothers
        gainNeg1, gainNeg2        // the negative-side gain smoothers
    };

    float curveGain (float sample, float envelope) const;
};
