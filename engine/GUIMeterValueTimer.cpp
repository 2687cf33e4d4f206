#include "engine/GUIMeterValueTimer.h"

#include <algorithm>
#include <cmath>

GUIMeterValueTimer::GUIMeterValueTimer (float initialHoldValue, bool keepMinimum)
    : holdValue (initialHoldValue), useMinimum (keepMinimum)
{
}

void GUIMeterValueTimer::prepareToPlay (double newSampleRate, int newSamplesPerBlock, int newNumChannels,
                                        double newFrameRate)
{
    const std::lock_guard<std::mutex> guard (preparationLock);

    sampleRate = newSampleRate;
    samplesPerBlock = newSamplesPerBlock;
    numChannels = std::max (newNumChannels, 0);
    frameRate = newFrameRate > 0.0 ? newFrameRate : 60.0;

    samplesPerFrame = (int) std::floor (sampleRate / frameRate);
    frameCapacity = samplesPerFrame > 0
                        ? (int) std::ceil ((float) samplesPerBlock / (float) samplesPerFrame) + 1
                        : 1;

    frames.resize ((size_t) (numChannels * frameCapacity));
    running.resize ((size_t) numChannels);

    clearWriterSide();
    readIndex = 0;
    idleReads = 0;
    resetsDone.store (resetsRequested.load (std::memory_order_acquire), std::memory_order_release);
    resetsSeen = resetsDone.load (std::memory_order_relaxed);
}

void GUIMeterValueTimer::setHoldValue (float newHoldValue)
{
    const std::lock_guard<std::mutex> guard (preparationLock);
    holdValue = newHoldValue;
}

void GUIMeterValueTimer::clearWriterSide() noexcept
{
    std::fill (running.begin(), running.end(), holdValue);
    std::fill (frames.begin(), frames.end(), holdValue);
    writeIndex = 0;
    sampleCounter = 0;
    framesPending.store (0, std::memory_order_release);
}

float GUIMeterValueTimer::fold (float current, float sample) const noexcept
{
    const float magnitude = std::abs (sample);
    return useMinimum ? std::min (current, magnitude) : std::max (current, magnitude);
}

void GUIMeterValueTimer::readBlock (const float* const* channels, int numSamples, int step)
{
    if (numChannels < 1 || samplesPerFrame < 1)
        return;

    // A reset is asked for only while the editor's thread waits for it, so the
    // audio thread may clear the whole ring here.
    const unsigned requested = resetsRequested.load (std::memory_order_acquire);

    if (requested != resetsDone.load (std::memory_order_relaxed))
    {
        clearWriterSide();
        resetsDone.store (requested, std::memory_order_release);
    }

    step = std::max (step, 1);
    const int pendingAtStart = framesPending.load (std::memory_order_acquire);
    int framesClosed = 0;

    for (int i = 0; i < numSamples; i += step)
    {
        for (int c = 0; c < numChannels; ++c)
            running[(size_t) c] = fold (running[(size_t) c], channels[c][i]);

        ++sampleCounter;

        // With the ring full the frame keeps folding until a slot frees.
        if (sampleCounter >= samplesPerFrame && pendingAtStart + framesClosed < frameCapacity)
        {
            for (int c = 0; c < numChannels; ++c)
            {
                frames[(size_t) (c * frameCapacity + writeIndex)] = running[(size_t) c];
                running[(size_t) c] = holdValue;
            }

            writeIndex = (writeIndex + 1) % frameCapacity;
            sampleCounter = 0;
            ++framesClosed;
        }
    }

    if (framesClosed > 0)
        framesPending.fetch_add (framesClosed, std::memory_order_release);
}

void GUIMeterValueTimer::finishPendingReset() noexcept
{
    const unsigned done = resetsDone.load (std::memory_order_acquire);

    if (done != resetsSeen)
    {
        readIndex = 0;
        resetsSeen = done;
    }
}

void GUIMeterValueTimer::readFrame (std::vector<float>& out)
{
    out.clear();

    const std::unique_lock<std::mutex> guard (preparationLock, std::try_to_lock);

    if (! guard.owns_lock())
        return;

    finishPendingReset();

    const bool resetPending = resetsRequested.load (std::memory_order_relaxed) != resetsSeen;

    if (resetPending || framesPending.load (std::memory_order_acquire) < 1)
    {
        if (idleReads >= frameCapacity)
            out.assign ((size_t) numChannels, holdValue);
        else
            ++idleReads;

        return;
    }

    idleReads = 0;

    for (int c = 0; c < numChannels; ++c)
    {
        const float value = frames[(size_t) (c * frameCapacity + readIndex)];
        out.push_back (! useMinimum && std::isinf (value) ? holdValue : value);
    }

    readIndex = (readIndex + 1) % frameCapacity;
    framesPending.fetch_sub (1, std::memory_order_acq_rel);
}
