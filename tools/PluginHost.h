#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Loads a VST3 bundle through JUCE's VST3 hosting, the way a DAW does, and runs
// audio through it. Everything here happens on the thread that made the host,
// which must be JUCE's message thread (a juce::ScopedJuceInitialiser_GUI must
// exist): that thread also does the processing, so parameter values set between
// blocks reach the plug-in with the next block.
class PluginHost
{
public:
    struct Setup
    {
        double sampleRate = 48000.0;
        int blockSize = 512;
        int numChannels = 2;
    };

    // Loads the first plug-in class of the bundle with the given layout (the same
    // channel count in and out). Returns null and says why in errorMessage.
    static std::unique_ptr<PluginHost> load (const juce::File& bundle, const Setup& setup,
                                             juce::String& errorMessage);

    ~PluginHost();

    juce::AudioPluginInstance& getPlugin() noexcept             { return *plugin; }
    const juce::PluginDescription& getDescription() const noexcept { return description; }
    const Setup& getSetup() const noexcept                      { return setup; }

    // The VST3 parameter ID a JUCE plug-in publishes for one of its own
    // parameter IDs: the ID's hash with the sign bit cleared, written in decimal.
    static juce::String vst3ParameterID (const juce::String& pluginParameterID);

    // Finds a parameter by the plug-in's own ID (for example "thresh") or by the
    // VST3 ID the host sees; null when there is none.
    juce::AudioProcessorParameter* findParameter (const juce::String& parameterID) const;

    // Applies "ID=VALUE" (VALUE a normalised number from 0 to 1) or "ID:=TEXT"
    // (TEXT read by the parameter's own text-to-value conversion). Returns the
    // parameter set, or null with the reason in errorMessage.
    juce::AudioProcessorParameter* applyParameterAssignment (const juce::String& assignment, juce::String& errorMessage);

    // Processes the audio in place, block by block, as a host's playback does.
    // The first call prepares the plug-in.
    void render (juce::AudioBuffer<float>& audio);

    // The latency the plug-in reports to the host, in samples, after the
    // plug-in's pending notifications have reached the host.
    int getReportedLatency();

private:
    PluginHost (std::unique_ptr<juce::AudioPluginInstance>, const juce::PluginDescription&, const Setup&);

    void prepareIfNeeded();
    void processBlock (juce::AudioBuffer<float>& audio, int start, int numSamples);

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::PluginDescription description;
    Setup setup;
    bool prepared = false;
    juce::AudioBuffer<float> blockBuffer;
    juce::MidiBuffer midi;

    JUCE_DECLARE_NON_COPYABLE (PluginHost)
};
