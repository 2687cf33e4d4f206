#include "engine/SaturatorBacklog.h"

#include <algorithm>

void SaturatorBacklog::prepare (int newNumChannels, int newCapacity)
{
    numChannels = newNumChannels;
    capacity = newCapacity;
    samples.allocate ((size_t) (numChannels * capacity), true);
    lengths.allocate ((size_t) numChannels, true);
}

void SaturatorBacklog::defer (const float* const* channels, int channelCount, int count, float drive) noexcept
{
    jassert (channelCount <= numChannels);
    deferredDrive = drive;

    for (int c = 0; c < std::min (channelCount, numChannels); ++c)
    {
        float* kept = samples + c * capacity;
        int& length = lengths[c];
        const int fresh = std::min (count, capacity);
        const int stillKept = std::min (length, capacity - fresh);

        std::copy (kept + length - stillKept, kept + length, kept);
        std::copy (channels[c] + count - fresh, channels[c] + count, kept + stillKept);
        length = stillKept + fresh;
    }
}

void SaturatorBacklog::feed (SaturationProcessor& saturator) noexcept
{
    const float drive = saturator.drive;
    saturator.drive = deferredDrive;

    for (int c = 0; c < std::min (numChannels, saturator.numChannels); ++c)
        for (int i = 0; i < lengths[c]; ++i)
        {
            auto sample = samples[c * capacity + i];
            saturator.process (sample, c);
        }

    std::fill (lengths.get(), lengths.get() + numChannels, 0);
    saturator.drive = drive;
}

bool SaturatorBacklog::isEmpty() const noexcept
{
    return std::all_of (lengths.get(), lengths.get() + numChannels, [] (int length) { return length == 0; });
}
