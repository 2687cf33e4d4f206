#pragma once

#include "engine/SaturationProcessor.h"

#include <juce_core/juce_core.h>

// The samples a saturator is owed. While the road leaves the signal unsaturated
// it still has to keep the saturator's envelopes running, but only their state
// matters, and only once the saturator is used again. So the road defers the
// samples here and feeds them when it next needs the saturator. Each channel
// keeps only its last memoryLength samples: the saturator's state forgets
// anything older.
class SaturatorBacklog
{
public:
    // How many of its latest samples a saturator running at sampleRate
    // remembers: fed only those, it ends within 1e-6 of full scale of the
    // state it would have after all of its input.
    static int memoryLength (double sampleRate) noexcept;

    // Sizes and empties the backlog when the rate or channel count changed, as
    // the saturator clears its state then; keeps what it holds otherwise.
    void prepare (int numChannels, double sampleRate);

    // Keeps the end of count samples of each of channelCount channels, heard
    // with the given drive (one drive for everything deferred until the next feed).
    void defer (const float* const* channels, int channelCount, int count, float drive) noexcept;

    // Runs every channel's deferred samples, oldest first, through the saturator
    // on copies with the drive they were deferred at, then empties the backlog.
    // The saturator's drive is left as it was.
    void feed (SaturationProcessor& saturator) noexcept;

    // feed without emptying the backlog.
    void replay (SaturationProcessor& saturator) const noexcept;
    void clear() noexcept;

    bool isEmpty() const noexcept;

private:
    double preparedSampleRate = 0.0;
    int capacity = 0;
    int numChannels = 0;
    float deferredDrive = 1.0f;
    juce::HeapBlock<float> samples;  // capacity per channel
    juce::HeapBlock<int> lengths;    // per channel
};
