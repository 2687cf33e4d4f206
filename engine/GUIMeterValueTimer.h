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
// and setHoldValue on the preparing thread, never during readBlock. The
// preparing thread may be the audio thread (a rebuild inside a block), so
// neither ever waits for the editor: storage is made beforehand and swapped in
// only when the editor is not reading; while it is, the change waits for a
// later readBlock, which until then leaves its blocks out.
class GUIMeterValueTimer
{
public:
    GUIMeterValueTimer (float holdValue, bool useMinimum);

    // Sizes the ring for the host rate and block size and clears it.
    void prepareToPlay (double newSampleRate, int newSamplesPerBlock, int newNumChannels, double newFrameRate);

    // The value a frame starts from and the one shown when nothing arrives;
    // clears the ring.
    void setHoldValue (float newHoldValue);

    // True while a preparation or hold value waits for the editor to finish a read.
    bool isPreparationPending() const noexcept { return preparationPending; }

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
    void tryToApplyPreparation();

    // The layout the next preparation brings, with its storage made ahead.
    struct Layout
    {
        double sampleRate = 0.0;
        double frameRate = 60.0;
        int samplesPerBlock = 0;
        int numChannels = 0;
        int samplesPerFrame = 0;
        int frameCapacity = 0;
        float holdValue = 0.0f;
        std::vector<float> frames;
        std::vector<float> running;
    };

    Layout pending;
    bool preparationPending = false;  // written by the preparing and audio threads only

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

    // Held by the editor's reads and by the swap of a preparation; the swap only
    // ever tries it.
    std::mutex preparationLock;
};
