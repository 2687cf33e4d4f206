#pragma once

#include <atomic>
#include <mutex>
#include <vector>

// Carries meter readings from the audio thread to the editor. The audio thread
// folds every block into frames (one peak or trough per channel per frame) kept
// in a small single-producer, single-consumer ring; the editor takes one frame
// per timer tick.
//
// Threads: readBlock runs on the audio thread; readFrame and requestReset on the
// editor's thread (requestReset must not be called on any other); prepareToPlay
// and setHoldValue on the preparing thread, never during readBlock.
class GUIMeterValueTimer
{
public:
    GUIMeterValueTimer (float holdValue, bool useMinimum);

    // Sizes the ring for the host rate and block size and clears it.
    void prepareToPlay (double newSampleRate, int newSamplesPerBlock, int newNumChannels, double newFrameRate);

    // The value a frame starts from and the one shown when nothing arrives.
    void setHoldValue (float newHoldValue);

    // Folds every step-th sample of each channel into frames (audio thread).
    void readBlock (const float* const* channels, int numSamples, int step);

    // Fills out with the oldest complete frame, one value per channel, or with
    // hold values after a long run of empty reads, or leaves it empty.
    void readFrame (std::vector<float>& out);

    // Asks for a clean ring. The audio thread clears its side at its next
    // readBlock; until then readFrame finds no frames.
    void requestReset() noexcept { resetsRequested.fetch_add (1, std::memory_order_release); }

    int getFrameCapacity() const noexcept { return frameCapacity; }
    int getSamplesPerFrame() const noexcept { return samplesPerFrame; }

private:
    float foldSpan (float current, const float* samples, int count, int step) const noexcept;
    void closeFrame() noexcept;
    void clearWriterSide() noexcept;
    void finishPendingReset() noexcept;

    double sampleRate = 0.0;
    double frameRate = 60.0;
    int samplesPerBlock = 0;
    int numChannels = 0;
    int samplesPerFrame = 0;
    int frameCapacity = 0;

    // Written by the editor's thread only.
    int readIndex = 0;
    int idleReads = 0;
    unsigned resetsSeen = 0;

    // Written by the audio thread only.
    int writeIndex = 0;
    int sampleCounter = 0;

    std::atomic<int> framesPending { 0 };
    std::atomic<unsigned> resetsRequested { 0 };
    std::atomic<unsigned> resetsDone { 0 };

    std::vector<float> frames;  // row c holds channel c's frameCapacity slots
    std::vector<float> running; // the frame being built, per channel
    float holdValue;
    bool useMinimum;

    // Keeps the editor's reads away from a re-preparation on another thread.
    std::mutex preparationLock;
};
