#include "engine/GUIMeterValueTimer.h"

#include <algorithm>
#include <cmath>

GUIMeterValueTimer::GUIMeterValueTimer (float initialHoldValue, bool keepMinimum)
    : holdValue (initialHoldValue), useMinimum (keepMinimum)
{
    pending.holdValue = initialHoldValue;
}

void GUIMeterValueTimer::prepareToPlay (double newSampleRate, int newSamplesPerBlock, int newNumChannels,
                                        double newFrameRate)
{
    pending.sampleRate = newSampleRate;
    pending.samplesPerBlock = newSamplesPerBlock;
    pending.numChannels = std::max (newNumChannels, 0);
    pending.frameRate = newFrameRate > 0.0 ? newFrameRate : 60.0;

    pending.samplesPerFrame = (int) std::floor (pending.sampleRate / pending.frameRate);
    pending.frameCapacity = pending.samplesPerFrame > 0
                                ? (int) std::ceil ((float) pending.samplesPerBlock / (float) pending.samplesPerFrame) + 1
                                : 1;

    pending.frames.resize ((size_t) (pending.numChannels * pending.frameCapacity));
    pending.running.resize ((size_t) pending.numChannels);

    preparationPending = true;
    tryToApplyPreparation();
}

void GUIMeterValueTimer::setHoldValue (float newHoldValue)
{
    // Before any preparation the storage is the empty one in use.
    if (! preparationPending)
    {
        pending.frames.resize (frames.size());
        pending.running.resize (running.size());
    }

    pending.holdValue = newHoldValue;
    preparationPending = true;
    tryToApplyPreparation();
}

void GUIMeterValueTimer::tryToApplyPreparation()
{
    const std::unique_lock<std::mutex> guard (preparationLock, std::try_to_lock);

    if (! guard.owns_lock())
        return;

    sampleRate = pending.sampleRate;
    frameRate = pending.frameRate;
    samplesPerBlock = pending.samplesPerBlock;
    numChannels = pending.numChannels;
    samplesPerFrame = pending.samplesPerFrame;
    frameCapacity = pending.frameCapacity;
    holdValue = pending.holdValue;

    // The storage goes into the pending layout, where a later preparation
    // reuses it: no allocation under the lock.
    frames.swap (pending.frames);
    running.swap (pending.running);

    clearWriterSide();
    readIndex = 0;
    idleReads = 0;
    resetsDone.store (resetsRequested.load (std::memory_order_acquire), std::memory_order_release);
    resetsSeen = resetsDone.load (std::memory_order_relaxed);
    preparationPending = false;
}

void GUIMeterValueTimer::clearWriterSide() noexcept
{
    std::fill (running.begin(), running.end(), holdValue);
    std::fill (frames.begin(), frames.end(), holdValue);
    writeIndex = 0;
    sampleCounter = 0;
    framesPending.store (0, std::memory_order_release);
}

namespace
{
    constexpr int foldLanes = 8;

    // Folds the magnitudes of count samples, every step-th one, into current.
    // With step 1 the samples go through foldLanes independent lanes that the
    // compiler turns into vector instructions. pick keeps its first argument
    // when the second is NaN, so NaN samples leave every lane as it was and the
    // lanes together give exactly what a fold sample by sample gives.
    template <typename Pick>
    float foldSpan (float current, const float* samples, int count, int step, Pick pick) noexcept
    {
        float lanes[foldLanes];
        std::fill (lanes, lanes + foldLanes, current);
        int i = 0;

        if (step == 1)
            for (; i + foldLanes <= count; i += foldLanes)
                for (int k = 0; k < foldLanes; ++k)
                    lanes[k] = pick (lanes[k], std::abs (samples[i + k]));

        for (; i < count; ++i)
            current = pick (current, std::abs (samples[(size_t) i * (size_t) step]));

        for (const float lane : lanes)
            current = pick (current, lane);

        return current;
    }
}

float GUIMeterValueTimer::foldSpan (float current, const float* samples, int count, int step) const noexcept
{
    if (useMinimum)
        return ::foldSpan (current, samples, count, step, [] (float a, float b) { return std::min (a, b); });

    return ::foldSpan (current, samples, count, step, [] (float a, float b) { return std::max (a, b); });
}

void GUIMeterValueTimer::closeFrame() noexcept
{
    for (int c = 0; c < numChannels; ++c)
    {
        frames[(size_t) (c * frameCapacity + writeIndex)] = running[(size_t) c];
        running[(size_t) c] = holdValue;
    }

    writeIndex = (writeIndex + 1) % frameCapacity;
    sampleCounter = 0;
}

void GUIMeterValueTimer::readBlock (const float* const* channels, int numSamples, int step)
{
    if (preparationPending)
        tryToApplyPreparation();

    if (preparationPending || numChannels < 1 || samplesPerFrame < 1)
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

    const int stepsInBlock = numSamples > 0 ? (numSamples + step - 1) / step : 0;

    // Folds span by span, each running up to the next frame boundary. With the
    // ring full the frame keeps folding until a slot frees, so the span then
    // runs to the end of the block.
    for (int done = 0; done < stepsInBlock;)
    {
        const bool ringHasRoom = pendingAtStart + framesClosed < frameCapacity;
        const int toBoundary = ringHasRoom ? std::max (samplesPerFrame - sampleCounter, 1) : stepsInBlock;
        const int span = std::min (toBoundary, stepsInBlock - done);

        for (int c = 0; c < numChannels; ++c)
            running[(size_t) c] = foldSpan (running[(size_t) c], channels[c] + (size_t) done * (size_t) step, span, step);

        done += span;
        sampleCounter += span;

        if (ringHasRoom && sampleCounter >= samplesPerFrame)
        {
            closeFrame();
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
