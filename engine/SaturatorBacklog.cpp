#include "engine/SaturatorBacklog.h"

#include <algorithm>
#include <cmath>

// Every state of the saturator is a one-pole, fed by the sample or by the one
// before it, and each halves its distance to its input every 0.085 / 3 ms.
// Fed the same samples from different states, with envelopes up to 2^24 apart
// (far beyond any audio), two saturators have envelopes within a few units in
// the last place of each other after about 190 half-lives, when the difference
// has decayed below the smallest float; their gain smoothers, at most 1 apart,
// agree within 1e-7 after about 30 more. A memory that only brings the old
// state below a float's resolution of the loud level is not enough: the curve
// compares the envelope with the sample, so where the input turns quiet, a
// tiny leftover of a loud past still moves the gain.
int SaturatorBacklog::memoryLength (double sampleRate) noexcept
{
    const double halfLifeSamples = sampleRate * 0.001 * 0.085 / 3.0;
    return (int) std::ceil (240.0 * halfLifeSamples) + 4;
}

void SaturatorBacklog::prepare (int newNumChannels, double sampleRate)
{
    if (newNumChannels == numChannels && sampleRate == preparedSampleRate)
        return;

    preparedSampleRate = sampleRate;
    numChannels = newNumChannels;
    capacity = memoryLength (sampleRate);
    samples.allocate ((size_t) (numChannels * capacity), true);
    lengths.allocate ((size_t) numChannels, true);
}

void SaturatorBacklog::defer (const float* const* channels, int channelCount, int count, float drive) noexcept
{
    jassert (channelCount <= numChannels);
    jassert (isEmpty() || drive == deferredDrive);
    deferredDrive = drive;

    for (int c = 0; c < std::min (channelCount, numChannels); ++c)
    {
        float* kept = samples + c * capacity;
        int& length = lengths[c];
        const int fresh = std::min (count, capacity);
        const int stillKept = std::min (length, capacity - fresh);

        if (stillKept < length)
            std::copy (kept + length - stillKept, kept + length, kept);

        std::copy (channels[c] + count - fresh, channels[c] + count, kept + stillKept);
        length = stillKept + fresh;
    }
}

void SaturatorBacklog::feed (SaturationProcessor& saturator) noexcept
{
    replay (saturator);
    clear();
}

void SaturatorBacklog::replay (SaturationProcessor& saturator) const noexcept
{
    const float drive = saturator.drive;
    saturator.drive = deferredDrive;

    for (int c = 0; c < std::min (numChannels, saturator.numChannels); ++c)
        for (int i = 0; i < lengths[c]; ++i)
        {
            auto sample = samples[c * capacity + i];
            saturator.process (sample, c);
        }

    saturator.drive = drive;
}

void SaturatorBacklog::clear() noexcept
{
    std::fill (lengths.get(), lengths.get() + numChannels, 0);
}

bool SaturatorBacklog::isEmpty() const noexcept
{
    return std::all_of (lengths.get(), lengths.get() + numChannels, [] (int length) { return length == 0; });
}
