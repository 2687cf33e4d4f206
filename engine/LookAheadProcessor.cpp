/*
 * Turns raw gains into look-ahead gains and delays the audio to match. A block's raw gains are
 * first copied through a delay line into scratch, then held at their recent low and smoothed in
 * place; the delayed raw gains finally cap the result. All buffers are slices of one allocation
 * cut by prepare(), and reset() must follow it before process(), as the fresh memory holds zeros
 * where gains of 1 belong.
 */
#include "engine/LookAheadProcessor.h"

#include "engine/FiniteValues.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>
#include <cmath>

bool LookAheadProcessor::prepare (double newSampleRate, int newNumChannels, int newBlockSize)
{
    if (newSampleRate == sampleRate && newNumChannels == numChannels && newBlockSize == blockSize)
        return false;

    sampleRate = newSampleRate;
    numChannels = newNumChannels;
    blockSize = newBlockSize;
    update();

    // Needs the lengths that update() has just set. A queue entry takes two floats: 2 channels,
    // blocks of 512 and 48 kHz give 1024 + 4 * (96 + 192) = 2176.
    bufferSize = numChannels * blockSize + 2 * numChannels * (holdLength + queueCapacity);
    memory.allocate ((size_t) bufferSize, true);
    scratch = memory.get();
    channels.resize ((size_t) numChannels);
    // allocate() freed the old block, so pointers kept in channels are stale until this recuts
    // them.
    carveChannelStorage();
    return true;
}

void LookAheadProcessor::update()
{
    const auto samplesPerMs = (float) (sampleRate / 1000.0);
    // Rounded up: 48 kHz gives 96 samples, 44.1 kHz gives 89. The length must be at least 1, or
    // the runs in exchangeWithDelayLine would never advance.
    holdLength = (int) std::ceil (2.0f * samplesPerMs);
    // The tail gets at most holdLength entries ahead before the head expires, so in a ring twice
    // that size it can't run into the head.
    queueCapacity = 2 * holdLength;

    // One-pole steps that cover 68.4 % of a change in 0.4 ms (falling) or 0.27 ms (rising).
    attackCoefficient = 1.0f - std::pow (0.316f, 1.0f / (0.4f * samplesPerMs));
    releaseCoefficient = 1.0f - std::pow (0.316f, 1.0f / (0.266666681f * samplesPerMs));
}

// memory: scratch, then each channel's queue and gain delay, then every channel's audio delay.
void LookAheadProcessor::carveChannelStorage()
{
    auto* next = scratch + numChannels * blockSize;

    for (auto& state : channels)
    {
        state.queue = next;
        next += 2 * queueCapacity;
        state.gainDelay = next;
        next += holdLength;
        state.gainDelayLength = holdLength;
    }

    for (auto& state : channels)
    {
        state.audioDelay = next;
        next += holdLength;
        state.audioDelayLength = holdLength;
    }
}

void LookAheadProcessor::reset()
{
    // The delay positions stay as they are: each line is filled with a single value, so it reads
    // the same from any position.
    for (auto& state : channels)
    {
        state.holdCounter = 0;
        state.head = 0;
        state.tail = 0;
        state.smoothing1 = 1.0f;
        state.smoothing2 = 1.0f;
        juce::FloatVectorOperations::fill (state.queue, 1.0f, 2 * queueCapacity);
        juce::FloatVectorOperations::fill (state.gainDelay, 1.0f, state.gainDelayLength);
        juce::FloatVectorOperations::clear (state.audioDelay, state.audioDelayLength);
    }
}

bool LookAheadProcessor::hasFiniteState() const noexcept
{
    bool finite = true;
    for (const auto& state : channels)
    {
        const float smoothing[] = { state.smoothing1, state.smoothing2 };
        finite &= FiniteValues::all (smoothing, 2) && FiniteValues::all (state.queue, 2 * queueCapacity)
                  && FiniteValues::all (state.gainDelay, state.gainDelayLength)
                  && FiniteValues::all (state.audioDelay, state.audioDelayLength);
    }
    return finite;
}

void LookAheadProcessor::process (float* gains, float* audio, int channel, int numSamples)
{
    jassert (juce::isPositiveAndBelow (channel, numChannels) && numSamples <= blockSize);
    auto& state = channels[(size_t) channel];
    auto* delayed = delayedGainsOf (channel);

    // Must run first: holdMinimum overwrites gains, and the raw curve is needed again for the cap
    // below.
    delayGains (state, gains, delayed, numSamples);
    holdMinimum (state, gains, numSamples);
    smooth (state, gains, numSamples);

    // The gain never exceeds the raw gain that belongs to the delayed audio sample.
    juce::FloatVectorOperations::min (gains, gains, delayed, numSamples);

    exchangeWithDelayLine (audio, numSamples, state.audioDelay, state.audioDelayLength, state.audioDelayPosition);
}

void LookAheadProcessor::process (float* const* gains, float* const* audio, int channelCount, int numSamples)
{
    jassert (channelCount <= numChannels && numSamples <= blockSize);

    for (int c = 0; c < channelCount; ++c)
    {
        delayGains (channels[(size_t) c], gains[c], delayedGainsOf (c), numSamples);
        holdMinimum (channels[(size_t) c], gains[c], numSamples);
    }

    int c = 0;
    for (; c + 1 < channelCount; c += 2)
        smoothPair (channels[(size_t) c], channels[(size_t) c + 1], gains[c], gains[c + 1], numSamples);

    // An odd count leaves one channel over: with 3, channels 0 and 1 pair up and 2 comes here.
    if (c < channelCount)
        smooth (channels[(size_t) c], gains[c], numSamples);

    for (c = 0; c < channelCount; ++c)
    {
        auto& state = channels[(size_t) c];
        juce::FloatVectorOperations::min (gains[c], gains[c], delayedGainsOf (c), numSamples);
        exchangeWithDelayLine (audio[c], numSamples, state.audioDelay, state.audioDelayLength, state.audioDelayPosition);
    }
}

void LookAheadProcessor::delayGains (ChannelState& state, const float* gains, float* delayed, int numSamples)
{
    juce::FloatVectorOperations::copy (delayed, gains, numSamples);
    exchangeWithDelayLine (delayed, numSamples, state.gainDelay, state.gainDelayLength, state.gainDelayPosition);
}

// A ring of { gain, expiry } entries: the front holds the lowest gain seen in the
// last holdLength samples; later, higher gains wait behind it until it expires.
void LookAheadProcessor::holdMinimum (ChannelState& state, float* gains, int numSamples) const
{
    auto value  = [&state] (int index) -> float& { return state.queue[2 * index]; };
    auto expiry = [&state] (int index) -> float& { return state.queue[2 * index + 1]; };
    auto advance = [this] (int index) { return index + 1 < queueCapacity ? index + 1 : 0; };

    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = gains[i];

        // A gain no higher than the front outlasts every waiting entry, so the queue shrinks to
        // this one and the count restarts.
        if (value (state.head) >= x)
        {
            value (state.head) = x;
            expiry (state.head) = (float) holdLength;
            state.tail = state.head;
            state.holdCounter = 0;
        }
        else
        {
            ++state.holdCounter;

            // The front is below x here, so a tail that coincides with the head moves on and the
            // front survives. A gain no higher than the back entry replaces it.
            if (value (state.tail) < x)
                state.tail = advance (state.tail);

            value (state.tail) = x;
            // Expiry is on holdCounter's scale: with holdLength 96, a gain written at count 10
            // expires at count 106.
            expiry (state.tail) = (float) (holdLength + state.holdCounter);

            // One step per sample is enough, since each entry expires at least one count after the
            // one ahead of it.
            if ((float) state.holdCounter >= expiry (state.head))
                state.head = advance (state.head);
        }

        gains[i] = value (state.head);
    }
}

// Two cascaded one-poles: the first follows a falling gain with two attack steps
// per sample and a rising gain at once, the second smooths both directions.
inline float LookAheadProcessor::smoothStep (float x, float& s1, float& s2) const noexcept
{
    // With x = 0, both states at 1 and an attack step of 0.25, s1 goes to 0.75, then 0.5625, and
    // s2 to 0.890625. On a rise s1 already equals x, so the second line adds nothing.
    s1 = s1 > x ? s1 + (x - s1) * attackCoefficient : x;
    s1 = s1 + (x - s1) * (s1 > x ? attackCoefficient : releaseCoefficient);
    s2 = s2 + (s1 - s2) * (s2 > s1 ? attackCoefficient : releaseCoefficient);
    return s2;
}

void LookAheadProcessor::smooth (ChannelState& state, float* gains, int numSamples) const
{
    auto s1 = state.smoothing1;
    auto s2 = state.smoothing2;

    for (int i = 0; i < numSamples; ++i)
        gains[i] = smoothStep (gains[i], s1, s2);

    state.smoothing1 = s1;
    state.smoothing2 = s2;
}

void LookAheadProcessor::smoothPair (ChannelState& first, ChannelState& second, float* gains1, float* gains2,
                                     int numSamples) const
{
    auto a1 = first.smoothing1, a2 = first.smoothing2;
    auto b1 = second.smoothing1, b2 = second.smoothing2;

    for (int i = 0; i < numSamples; ++i)
    {
        gains1[i] = smoothStep (gains1[i], a1, a2);
        gains2[i] = smoothStep (gains2[i], b1, b2);
    }

    first.smoothing1 = a1;
    first.smoothing2 = a2;
    second.smoothing1 = b1;
    second.smoothing2 = b2;
}

// Swaps each sample with the line's stored one, so the samples come out `length` late.
void LookAheadProcessor::exchangeWithDelayLine (float* samples, int numSamples, float* line, int length, int& position)
{
    // The position outlives prepare() and reset(), so it may lie past the end of a line that has
    // become shorter.
    if (position >= length)
        position = 0;

    // In runs up to the line's end, each run one swap of two ranges.
    for (int i = 0; i < numSamples;)
    {
        // With length 96 and position 90, 200 samples go in runs of 6, 96, 96 and 2, leaving
        // position at 2.
        const int run = std::min (numSamples - i, length - position);
        std::swap_ranges (samples + i, samples + i + run, line + position);
        i += run;
        position += run;

        if (position == length)
            position = 0;
    }
}
