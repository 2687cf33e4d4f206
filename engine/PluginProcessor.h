#pragma once

#include "editor/GUIUndoRedo.h"
#include "engine/DynamicsProcessor.h"
#include "engine/GUIMeterValueTimer.h"
#include "engine/LookAheadProcessor.h"
#include "engine/ParamSmooth.h"
#include "engine/ParameterSet.h"
#include "engine/SaturationProcessor.h"
#include "engine/SaturatorBacklog.h"
#include "engine/SCFilter.h"
#include "engine/SharedString.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

// The plug-in's processor: one per plug-in instance.
class VelmoraAudioProcessor : public juce::AudioProcessor
{
public:
    VelmoraAudioProcessor();
    ~VelmoraAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // Whether setStateInformation would accept the data as a state chunk; for
    // callers that must tell the user when it would not (preset files).
    static bool isStateChunk (const void* data, int sizeInBytes);
    bool isBusesLayoutSupported (const BusesLayout&) const override;

    // Brings the open editor's controls in step with the parameters after a
    // wholesale change (a restored state, undo, redo). Controls live on the
    // message thread: called there, the editor is refreshed at once; called on
    // any other thread (a host restoring state on its own thread), the refresh
    // is posted to the message thread and finds the editor, if one is still
    // open, when it runs.
    void refreshEditor();

    // Reports the oversampling and look-ahead delay to the host when it changed.
    void updateLatency();

    // Run by processBlock on its output: silences NaN and infinite samples, and
    // when there were any, or a stage's state has turned non-finite, resets
    // every stage so that the next block starts clean. Returns false then.
    bool recoverFromNonFiniteValues (juce::AudioBuffer<float>&);

    // How many blocks the road has had to recover so; written by the audio thread.
    int nonFiniteRecoveries = 0;

    // The editor reads these directly.

    // What the signal road is prepared for.
    double processingSampleRate = 0.0;  // host rate times the oversampling factor
    double preparedSampleRate = 0.0;    // processing rate of the last full preparation
    int processingBlockSize = 0;        // host block size times the oversampling factor
    int preparedBlockSize = 0;          // of the last full preparation; -1 forces a new one
    int numChannels = 0;
    int preparedNumChannels = 0;        // of the last full preparation; -1 forces a new one

    // The parameter set; the array index is the host parameter index (ParameterSet::Index).
    std::unique_ptr<juce::AudioProcessorParameter*[]> params;
    std::unique_ptr<ParamSmooth[]> paramSmoothers;  // one per parameter, same index
    juce::StringArray qualityChoiceNames { "1X", "2X", "4x", "8x", "16x" };
    juce::StringArray auditionChoiceNames { "Off", "Difference", "Filter" };

    // Signal objects, made by prepareToPlay.
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    std::unique_ptr<SCFilter::Filt> sideChainFilter;
    std::unique_ptr<DynamicsProcessor[]> dynamics;  // one gain computer per channel

    // How the attack and release ramps' times become the detectors'
    // coefficients. A test puts AudioDetector::coefficientFor per sample here
    // to compare the block form with.
    using CoefficientsOf = void (*) (const float* timesMs, double* coefficients, int count, double sampleRate);
    CoefficientsOf detectorCoefficientsOf = AudioDetector::coefficientsFor;

    int oversamplingOrder = 0;  // the factor is 1 << order

    // Work storage: workBufferSize floats in workMemory, carved into the slices below.
    int workBufferSize = 0;
    juce::HeapBlock<float> workMemory;
    float* linkedGain = nullptr;
    juce::HeapBlock<float*> sideChainBuffers;  // per channel
    float* levelBuffer = nullptr;
    juce::HeapBlock<float*> gainBuffers;       // per channel
    float* midBuffer = nullptr;
    float* sideBuffer = nullptr;
    juce::HeapBlock<float*> workChannels;      // per channel: the signal being processed

    LookAheadProcessor lookAhead;
    bool lookAheadWasOn = false;
    // Meter bridges to the editor: gain (troughs), input (peaks), detected level (peaks).
    GUIMeterValueTimer meterValueTimer1 { 1.0e10f, true };
    GUIMeterValueTimer meterValueTimer2 { 0.0f, false };
    GUIMeterValueTimer meterValueTimer3 { 0.0f, false };

    // Bypass crossfade.
    float bypassTarget = 0.0f;        // 1 or 0
    float bypassGain = 0.0f;
    float bypassGainPrevious = 0.0f;  // position at the start of the block
    float bypassCoefficient = 0.0f;   // per sample
    float bypassFadeRate = 60.0f;

    SaturationProcessor saturator;
    SaturatorBacklog saturatorBacklog;  // what the saturator is owed while its output goes unused
    juce::dsp::FirstOrderTPTFilter<float> hiCutFilter;

    // A/B comparison. Message thread only, like the undo history: a restore on
    // another thread hands its share of them to the message thread.
    bool abSlotsFilled = false;
    juce::MemoryBlock stateSlotA;
    juce::MemoryBlock stateSlotB;
    GUIUndoRedo undoManager { this };  // the editor's undo history; outlives the editor

    // The current preset; the host's state calls read and write it on their own thread.
    SharedString presetPath;

    // Per-tick easing of the editor's meter displays: input and level, gain reduction.
    double meterSmoothing1 = 0.4f;
    double meterSmoothing2 = 0.4f;

private:
    // What a restored state gives the members of the message thread: the
    // first restore in the processor's life seeds the undo history and the
    // empty A/B slots with it.
    struct RestoredState
    {
        juce::MemoryBlock chunk;                // every byte the restore was given
        float values[ParameterSet::count] {};  // the parameter values it set
    };

    // Runs, on the message thread, what restores on other threads left for it.
    struct MessageThreadFollowUp : juce::AsyncUpdater
    {
        explicit MessageThreadFollowUp (VelmoraAudioProcessor& p) : processor (p) {}
        void handleAsyncUpdate() override;
        VelmoraAudioProcessor& processor;
    };

    MessageThreadFollowUp messageThreadFollowUp { *this };

    // The earliest restore made on another thread that the message thread has
    // not yet taken; later ones find it taken and only ask for a refresh.
    juce::SpinLock handedOverLock;
    std::unique_ptr<RestoredState> handedOverState;

    // Whether the calling thread may touch what belongs to the message thread
    // (the undo history, the A/B slots, the editor): it is the message thread,
    // or there is none.
    static bool isOnMessageThread();

    void handOverToMessageThread (std::unique_ptr<RestoredState>);
    void takeHandedOverState();
    void seedFromFirstRestore (const RestoredState&);
    void refreshEditorNow();

    // The host's announced maximum block, kept so that a rebuild after a Quality
    // change inside processBlock still fits the longest block the host will send.
    int hostMaximumBlockSize = 0;

    // Per-block ramps: one slice per smoother, the crossfade's position after
    // each processing sample, and a scratch slice for values derived from a
    // ramp; the detectors' coefficients for the attack and release ramps.
    juce::HeapBlock<float> rampMemory;
    float* bypassTrajectory = nullptr;
    float* derivedRamp = nullptr;
    juce::HeapBlock<double> attackCoefficientRamp, releaseCoefficientRamp;
    std::uint32_t filledRamps = 0; // bit k: smoother k's ramp is filled for this block

    // A copy of hiCutFilter, sized with it, to look at its state through.
    juce::dsp::FirstOrderTPTFilter<float> hiCutProbe;

    void seedUndoSnapshots (const float* values);

    void prepareSignalPath (double sampleRate, int blockSize);
    void prepareWorkStorage();
    void prepareOversampler (int hostBlockSize);
    void prepareDetection();
    DynamicsSettings initialDetectionSettings();
    bool signalStateIsFinite() noexcept;
    void resetSignalState() noexcept;

    void processPiece (juce::AudioBuffer<float>&);
    void padMissingChannels (int channels, int samples);
    bool isFullyLinked() const noexcept;
    void computeGains (int channels, int samples, bool onlyLinkedGainsUsed);
    void applyLookAhead (bool lookAheadOn, int channels, int samples);
    void applyStereoLink (int channels, int samples);
    void applySaturation (int audition, int channels, int samples);
    void applyMixToGains (int channels, int samples);
    void applyHiCut (int audition, int channels, int samples);
    void applyBypassToGains (int channels, int samples);
    void applyGainsAndAudition (int audition, int channels, int samples);
    void applyOutputGain (juce::AudioBuffer<float>&);

    // The mapped ramp of smoother index over count steps, worked out on the
    // first call in a block; the stages' per-sample forms all read it.
    const float* rampOf (int index, int count);
    void fillBypassTrajectory (int samples);
    float nextBypassGain (float gain) const noexcept;

    void stepBypassCrossfade();
    bool isBypassSettled() const noexcept { return bypassGainPrevious == bypassTarget; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraAudioProcessor)
};
