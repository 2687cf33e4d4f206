#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// Lets the gain reduction start before a sibilant arrives: each channel's gain
// curve is held at its recent minimum for holdLength samples and smoothed, while
// the audio is delayed by the same holdLength samples.
class LookAheadProcessor
{
public:
    // Reconfigures when the rate, channel count or block size differ from the
    // prepared ones and returns true; the caller then calls reset().
    bool prepare (double newSampleRate, int newNumChannels, int newBlockSize);

    // Gains back to 1 throughout, audio delays to silence.
    void reset();

    // False once a channel's smoothing, hold queue or delay lines hold NaN or infinity.
    bool hasFiniteState() const noexcept;

    // Turns one channel's block of gains into look-ahead gains and delays its
    // audio by holdLength samples, both in place. numSamples <= blockSize.
    void process (float* gains, float* audio, int channel, int numSamples);

    // process on channels 0 .. channelCount - 1, with the same result. Two
    // channels are smoothed side by side, so that their recursions, each
    // waiting on its own last sample, overlap.
    void process (float* const* gains, float* const* audio, int channelCount, int numSamples);

    struct ChannelState
    {
        int holdCounter = 0;       // samples since the hold queue last restarted
        int head = 0;              // front entry of the hold queue
        int tail = 0;              // back entry of the hold queue
        float smoothing1 = 0.0f;
        float smoothing2 = 0.0f;
        float* queue = nullptr;    // queueCapacity entries of { gain, expiry }
        float* gainDelay = nullptr;
        int gainDelayLength = 0;
        int gainDelayPosition = 0;
        float* audioDelay = nullptr;
        int audioDelayLength = 0;
        int audioDelayPosition = 0;
    };

    int numChannels = 0;
    int blockSize = 0;          // processing-rate samples
    int queueCapacity = 0;      // entries per hold queue
    int holdLength = 0;         // hold window and delay, samples: ceil (2 ms)
    int bufferSize = 0;         // floats in memory
    double sampleRate = 0.0;
    juce::HeapBlock<float> memory;
    float attackCoefficient = 1.0f;   // while the gain falls
    float releaseCoefficient = 1.0f;  // while the gain rises
    float* scratch = nullptr;         // each channel's delayed gains, blockSize apiece
    std::vector<ChannelState> channels;

private:
    void update();
    void carveChannelStorage();
    float* delayedGainsOf (int channel) const noexcept { return scratch + channel * blockSize; }
    void delayGains (ChannelState&, const float* gains, float* delayed, int numSamples);
    void holdMinimum (ChannelState&, float* gains, int numSamples) const;
    float smoothStep (float x, float& s1, float& s2) const noexcept;
    void smooth (ChannelState&, float* gains, int numSamples) const;
    void smoothPair (ChannelState&, ChannelState&, float* gains1, float* gains2, int numSamples) const;
    static void exchangeWithDelayLine (float* samples, int numSamples, float* line, int length, int& position);
};
