#pragma once

// Common interface of the per-sample processors of the engine. They work in
// double precision and know nothing of any framework.
class IAudioSignalProcessor
{
public:
    virtual ~IAudioSignalProcessor() = default;

    virtual bool reset (double sampleRate) = 0;
    virtual double processAudioSample (double x) = 0;
    virtual bool canProcessAudioFrame() = 0;

    virtual void setSampleRate (double /*sampleRate*/) {}
    virtual void enableAuxInput (bool /*enable*/) {}
    virtual double processAuxInputAudioSample (double x) { return x; }

    // Runs processAudioSample over count samples; always succeeds.
    virtual bool processAudioFrame (const float* input, float* output, unsigned count)
    {
        for (unsigned i = 0; i < count; ++i)
            output[i] = (float) processAudioSample ((double) input[i]);

        return true;
    }
};
