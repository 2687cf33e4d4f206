#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <chrono>
#include <utility>
#include <vector>

// Loads a VST3 bundle or an LV2 plug-in through JUCE's hosting, the way a DAW
// does, and runs audio through it. Everything here happens on the thread that
// made the host, which must be JUCE's message thread (a
// juce::ScopedJuceInitialiser_GUI must exist): that thread also does the
// processing, so parameter values set between blocks reach the plug-in with the
// next block.
class PluginHost
{
public:
    struct Setup
    {
        double sampleRate = 48000.0;
        int blockSize = 512;
        int numChannels = 2;
    };

    // Loads the first plug-in class of a VST3 bundle with the given layout (the
    // same channel count in and out). Returns null and says why in errorMessage.
    static std::unique_ptr<PluginHost> load (const juce::File& bundle, const Setup& setup,
                                             juce::String& errorMessage);

    // Loads the installed LV2 plug-in with this URI, as load does a VST3 bundle.
    static std::unique_ptr<PluginHost> loadLV2 (const juce::String& uri, const Setup& setup,
                                                juce::String& errorMessage);

    // True for text with a URI scheme ("http:", "urn:"...), the way LV2 plug-ins are named.
    static bool looksLikeURI (const juce::String& text);

    ~PluginHost();

    juce::AudioPluginInstance& getPlugin() noexcept             { return *plugin; }
    const juce::PluginDescription& getDescription() const noexcept { return description; }
    const Setup& getSetup() const noexcept                      { return setup; }

    // The VST3 parameter ID a JUCE plug-in publishes for one of its own
    // parameter IDs: the ID's hash with the sign bit cleared, written in decimal.
    static juce::String vst3ParameterID (const juce::String& pluginParameterID);

    // Finds a parameter by the plug-in's own ID (for example "thresh"), by the
    // ID the host sees (the VST3 parameter ID, "sym:" and the LV2 port symbol), by its name
    // (any case) or, for a plain number below the parameter count, by its
    // index; in that order. Null when there is none.
    juce::AudioProcessorParameter* findParameter (const juce::String& parameterID) const;

    // Applies "ID=VALUE" (VALUE a normalised number from 0 to 1) or "ID:=TEXT"
    // (TEXT read by the parameter's own text-to-value conversion). Returns the
    // parameter set, or null with the reason in errorMessage.
    juce::AudioProcessorParameter* applyParameterAssignment (const juce::String& assignment, juce::String& errorMessage);

    // Prepares the plug-in for the setup once; render does it on its first call.
    void prepare() { prepareIfNeeded(); }

    // Processes the audio in place, block by block, as a host's playback does.
    // The first call prepares the plug-in. Returns the time spent inside the
    // plug-in's processBlock.
    std::chrono::nanoseconds render (juce::AudioBuffer<float>& audio);

    // The latency the plug-in reports to the host, in samples, after the
    // plug-in's pending notifications have reached the host.
    int getReportedLatency();

private:
    PluginHost (std::unique_ptr<juce::AudioPluginFormat>, std::unique_ptr<juce::AudioPluginInstance>,
                const juce::PluginDescription&, const Setup&);

    static std::unique_ptr<PluginHost> loadWith (std::unique_ptr<juce::AudioPluginFormat> format,
                                                 const juce::String& fileOrIdentifier, const Setup& setup,
                                                 juce::String& errorMessage);

    void prepareIfNeeded();
    std::chrono::nanoseconds processBlock (juce::AudioBuffer<float>& audio, int start, int numSamples);

    // The format outlives the instance: an LV2 instance shares the format's plug-in world.
    std::unique_ptr<juce::AudioPluginFormat> format;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::PluginDescription description;
    Setup setup;
    bool prepared = false;
    std::vector<std::pair<juce::AudioProcessorParameter*, float>> valuesSetBeforePreparation;
    juce::AudioBuffer<float> blockBuffer;
    juce::MidiBuffer midi;

    JUCE_DECLARE_NON_COPYABLE (PluginHost)
};
