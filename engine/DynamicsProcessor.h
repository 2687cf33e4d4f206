#pragma once

#include "engine/AudioDetector.h"

enum class DynamicsMode : std::uint32_t
{
    compressor = 0,
    downwardExpander = 1
};

struct DynamicsSettings
{
    double ratio = 50.0;
    double thresholdDb = -10.0;
    double kneeWidthDb = 10.0;
    bool limitOrGate = false;
    bool softKnee = true;
    bool useSideChain = false;
    DynamicsMode mode = DynamicsMode::compressor;
    double attackMs = 0.0;
    double releaseMs = 0.0;
    double outputGainDb = 0.0;

    // Outputs: the gain of the latest sample, linear and in dB.
    double gainReduction = 1.0;
    double gainReductionDb = 0.0;
};

// The detection settings of a block in which they move: one value per sample
// for each, as the parameter ramps give them.
struct DynamicsRamps
{
    const float* kneeWidthDb = nullptr;   // either sign; the width is its magnitude
    const float* ratio = nullptr;
    const float* thresholdDb = nullptr;
    const float* attackMs = nullptr;
    const float* releaseMs = nullptr;
    const double* attackCoefficients = nullptr;  // AudioDetector::coefficientFor of attackMs
    const double* releaseCoefficients = nullptr; // and of releaseMs, at the detector's rate
};

// A detector followed by a static gain computer. With the side-chain input
// enabled the detector hears the side-chain sample instead of the audio.
class DynamicsProcessor final : public IAudioSignalProcessor
{
public:
    // The level the expander's gate drives its output to, in dB.
    static constexpr double gateFloorDb = -1.0e34;

    bool reset (double sampleRate) override;
    double processAudioSample (double x) override;
    bool canProcessAudioFrame() override { return false; }
    void enableAuxInput (bool enable) override { settings.useSideChain = enable; }
    double processAuxInputAudioSample (double x) override;

    // Keeps the knee width's magnitude and hands the times to the detector.
    void setSettings (const DynamicsSettings& newSettings);
    const DynamicsSettings& getSettings() const noexcept { return settings; }

    const AudioDetector& getDetector() const noexcept { return detector; }

    // False once the detector, the settings or the latest gain are NaN or infinite.
    bool hasFiniteState() const noexcept;

    // count side-chain samples, each as processAuxInputAudioSample followed by
    // processAudioSample with the side-chain input enabled, leaving the same
    // state. Each sample's linear gain goes to gains, and levels[i] is raised to
    // the detector's linear level where that is higher.
    void processSideChain (const float* sideChain, float* gains, float* levels, int count) noexcept;

    // processSideChain on several channels: computer c hears sideChains[c] and
    // writes gains[c], and every channel raises the same levels. Two channels
    // go side by side, so that their envelope recursions, each waiting on its
    // own last sample, overlap.
    static void processSideChains (DynamicsProcessor* computers, const float* const* sideChains,
                                   float* const* gains, float* levels, int channels, int count) noexcept;

    // processSideChains for gains that are only used linked, each sample's
    // lowest over the channels: every channel's gains may be that lowest gain,
    // and a stereo pair with the same curve computes it once. Levels and state
    // as processSideChains leaves them.
    static void processLinkedSideChains (DynamicsProcessor* computers, const float* const* sideChains,
                                         float* const* gains, float* levels, int channels, int count) noexcept;

    // count samples, each as setSettings with that sample's ramp values (the
    // other settings kept), processAuxInputAudioSample of the side chain and
    // processAudioSample of the audio, leaving the same state. Gains and
    // levels as processSideChain gives them.
    void processRamping (const DynamicsRamps& ramps, const float* sideChain, const float* audio,
                         float* gains, float* levels, int count) noexcept;

    // processRamping on several channels, as processSideChains does processSideChain.
    static void processRampingChannels (DynamicsProcessor* computers, const DynamicsRamps& ramps,
                                        const float* const* sideChains, const float* const* audio,
                                        float* const* gains, float* levels, int channels, int count) noexcept;

    // Whether the ramping forms take the compressor's curve in four lanes over
    // chunks, as the settled forms do. Off, each sample takes the double curve
    // with std::log and std::exp, the form the lanes stand in for.
    bool rampCurveInLanes = true;

    // The static curve: output level in dB for a detected level in dB.
    static double computeGain (const DynamicsSettings&, double levelDb) noexcept;

private:
    void applyCurve (double levelDb) noexcept;

    // The settled block form works in chunks: the detector's envelopes first,
    // then the curve over the whole chunk in four lanes.
    static constexpr int chunkLength = 128;

    // What a block's chunks share: levels enter the curve as ratios to the threshold.
    struct ChunkCurve
    {
        double perThreshold = 1.0;
        double silentRatio = 0.0;      // of the level silence stands for
        double passThroughRatio = 0.0; // below it every gain is 1

        double ratioOf (double envelope) const noexcept { return envelope > 0.0 ? envelope * perThreshold : silentRatio; }
    };

    bool hasLaneCurve() const noexcept;
    ChunkCurve chunkCurve() const noexcept;
    void curveOverChunk (const ChunkCurve&, const double* envelopes, float* gains, int count) const noexcept;
    void finishBlock (float lastSideChain, double lastEnvelope) noexcept;
    void processSideChainInLanes (const float* sideChain, float* gains, float* levels, int count) noexcept;
    bool hasSameLaneCurve (const DynamicsProcessor& other) const noexcept;
    static void processLinkedPair (DynamicsProcessor& first, DynamicsProcessor& second,
                                   const float* firstSideChain, const float* secondSideChain,
                                   float* firstGains, float* secondGains, float* levels, int count) noexcept;
    static void processPairInLanes (DynamicsProcessor& first, DynamicsProcessor& second,
                                    const float* firstSideChain, const float* secondSideChain,
                                    float* firstGains, float* secondGains, float* levels, int count) noexcept;

    // One sample of processSideChain: sets gain and returns the detector's linear level.
    float sideChainStep (float x, double passThrough, float& gain) noexcept;
    float curveStep (double detectorInput, double passThrough, float& gain) noexcept;
    double passThroughEnvelope() const noexcept;
    double passThroughEnvelope (double kneeStartDb) const noexcept;
    double lowestKneeStartDb (const DynamicsRamps&, int count) const noexcept;
    double startRamping (const DynamicsRamps&, int count) noexcept;

    // A chunk of moving settings as the lane curve reads them, one value per
    // sample, padded to whole steps of eight lanes (chunkLength is such a step).
    // Filled only when some envelope of the chunk reaches a knee.
    struct RampChunk
    {
        int filledFrom = -1;  // the ramps' sample the chunk starts at, once filled
        double perThreshold[chunkLength];
        alignas (16) float nepersSlope[chunkLength];
        alignas (16) float halfWidth[chunkLength];
        alignas (16) float fullWidth[chunkLength];
        alignas (16) float perDoubleWidth[chunkLength];
    };

    bool hasRampLaneCurve() const noexcept;
    bool hasSameKnee (const DynamicsProcessor& other) const noexcept;
    void fillRampChunk (const DynamicsRamps&, int start, int length, RampChunk&) const noexcept;
    void curveOverRampChunk (RampChunk&, const DynamicsRamps&, int start, double passThrough,
                             const double* envelopes, float* gains, int count) const noexcept;
    void finishRamping (const DynamicsRamps&, int count, float lastSideChain, double lastEnvelope) noexcept;
    void processRampingInLanes (const DynamicsRamps&, const float* sideChain, const float* audio,
                                float* gains, float* levels, int count) noexcept;
    static void processRampingPairInLanes (DynamicsProcessor& first, DynamicsProcessor& second, const DynamicsRamps&,
                                           const float* const* sideChains, const float* const* audio,
                                           float* const* gains, float* levels, int count) noexcept;
    float rampStep (const DynamicsRamps&, int i, float sideChain, float audio, double passThrough, float& gain) noexcept;

    DynamicsSettings settings;
    AudioDetector detector;
    double sideChainSample = 0.0;
    double outputGain = 1.0; // linear form of settings.outputGainDb
};
