/*
 * Loads a VST3 or LV2 plug-in, sets its parameters from text and runs audio through it in blocks.
 * Both load functions end in loadWith, which hands out a host only once the plug-in has accepted
 * the channel layout. Preparation happens once, on demand, so values assigned before it are kept
 * in a list and set again afterwards. Audio passes through blockBuffer, which lets the caller's
 * channel count differ from the plug-in's.
 */
#include "PluginHost.h"
#include "VST3FactoryInfo.h"

namespace
{
// How long the message loop runs so that notifications the plug-in posts
// asynchronously (such as a latency change) reach the host.
constexpr int notificationWaitMilliseconds = 50;

juce::AudioProcessor::BusesLayout layoutFor (int numChannels)
{
    const auto channels = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channels);
    layout.outputBuses.add (channels);
    return layout;
}

bool readNormalisedValue (const juce::String& text, float& value)
{
    const auto trimmed = text.trim();

    // This check turns away signs and exponents, so "-0.1" fails here, while "1.5" passes and
    // fails at the range test. value is written in the second case too; use it only when the
    // result is true.
    if (! trimmed.containsOnly ("0123456789.") || trimmed.isEmpty())
        return false;

    value = trimmed.getFloatValue();
    return value >= 0.0f && value <= 1.0f;
}
}

std::unique_ptr<PluginHost> PluginHost::load (const juce::File& bundle, const Setup& setup,
                                              juce::String& errorMessage)
{
    // JUCE's VST3 hosting on Windows takes a bundle only by the module inside it.
   #if JUCE_WINDOWS
    const auto file = VST3FactoryInfo::moduleFileOf (bundle);
   #else
    const auto& file = bundle;
   #endif
    return loadWith (std::make_unique<juce::VST3PluginFormat>(), file.getFullPathName(), setup, errorMessage);
}

std::unique_ptr<PluginHost> PluginHost::loadLV2 (const juce::String& uri, const Setup& setup,
                                                 juce::String& errorMessage)
{
    return loadWith (std::make_unique<juce::LV2PluginFormat>(), uri, setup, errorMessage);
}

bool PluginHost::looksLikeURI (const juce::String& text)
{
    // Without a colon this returns the whole text, hence the separate test for one. A scheme of
    // one letter is taken as a Windows drive: C:/Plugins is a path, urn:example a URI.
    const auto scheme = text.upToFirstOccurrenceOf (":", false, false);

    return text.contains (":") && scheme.length() > 1 && juce::CharacterFunctions::isLetter (scheme[0])
           && scheme.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
}

std::unique_ptr<PluginHost> PluginHost::loadWith (std::unique_ptr<juce::AudioPluginFormat> format,
                                                  const juce::String& fileOrIdentifier, const Setup& setup,
                                                  juce::String& errorMessage)
{
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format->findAllTypesForFile (descriptions, fileOrIdentifier);

    if (descriptions.isEmpty())
    {
        errorMessage = "No " + format->getName() + " plug-in found in " + fileOrIdentifier;
        return nullptr;
    }

    // When several plug-ins are found, the first one is used.
    auto instance = format->createInstanceFromDescription (*descriptions.getFirst(), setup.sampleRate,
                                                           setup.blockSize, errorMessage);

    if (instance == nullptr)
        return nullptr;

    // The layout is settled before prepareToPlay, where a plug-in may size its buffers by it.
    if (! instance->setBusesLayout (layoutFor (setup.numChannels)))
    {
        errorMessage = "The plug-in refuses " + juce::String (setup.numChannels) + " channels in and out";
        return nullptr;
    }

    return std::unique_ptr<PluginHost> (new PluginHost (std::move (format), std::move (instance),
                                                        *descriptions.getFirst(), setup));
}

PluginHost::PluginHost (std::unique_ptr<juce::AudioPluginFormat> pluginFormat,
                        std::unique_ptr<juce::AudioPluginInstance> instance,
                        const juce::PluginDescription& pluginDescription, const Setup& hostSetup)
    : format (std::move (pluginFormat)), plugin (std::move (instance)), description (pluginDescription), setup (hostSetup)
{
}

PluginHost::~PluginHost()
{
    if (prepared)
        plugin->releaseResources();
}

juce::String PluginHost::vst3ParameterID (const juce::String& pluginParameterID)
{
    // A VST3 plug-in built with JUCE publishes its text IDs as hashes. The mask clears the top
    // bit, so the number is not negative: a hash of -1 becomes 2147483647.
    return juce::String ((juce::uint32) pluginParameterID.hashCode() & 0x7fffffffu);
}

// Tries the ID first, hashed as well as plain, then the name without regard to case, then the
// position in the list. The order matters for a text of digits, which can be an ID as well as an
// index: a matching ID wins.
juce::AudioProcessorParameter* PluginHost::findParameter (const juce::String& parameterID) const
{
    if (parameterID.isEmpty())
        return nullptr;

    const auto hashedID = vst3ParameterID (parameterID);
    const auto& parameters = plugin->getParameters();

    for (auto* parameter : parameters)
    {
        if (auto* withID = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
        {
            const auto hostID = withID->getParameterID();

            if (hostID == hashedID || hostID == parameterID)
                return parameter;
        }
    }

    for (auto* parameter : parameters)
        if (parameter->getName (1024).equalsIgnoreCase (parameterID))
            return parameter;

    // Fewer than ten digits stay within an int. An index past the end gives null, as the array's
    // operator[] checks its range.
    if (parameterID.containsOnly ("0123456789") && parameterID.length() < 10)
        return parameters[parameterID.getIntValue()];

    return nullptr;
}

juce::AudioProcessorParameter* PluginHost::applyParameterAssignment (const juce::String& assignment, juce::String& errorMessage)
{
    // The longer separator is looked for first because it contains the shorter: splitting Mix:=50
    // at the equals sign would leave a colon on the ID.
    const auto isText = assignment.contains (":=");
    const auto separator = isText ? ":=" : "=";
    const auto parameterID = assignment.upToFirstOccurrenceOf (separator, false, false).trim();
    const auto valueText = assignment.fromFirstOccurrenceOf (separator, false, false);

    if (! assignment.contains (separator) || parameterID.isEmpty())
    {
        errorMessage = "Expected ID=VALUE or ID:=TEXT, got \"" + assignment + "\"";
        return nullptr;
    }

    auto* parameter = findParameter (parameterID);

    if (parameter == nullptr)
    {
        errorMessage = "The plug-in has no parameter \"" + parameterID + "\"";
        return nullptr;
    }

    float normalisedValue = 0.0f;

    if (isText)
        normalisedValue = parameter->getValueForText (valueText);
    else if (! readNormalisedValue (valueText, normalisedValue))
    {
        errorMessage = "\"" + valueText + "\" is not a normalised value from 0 to 1 (use "
                       + parameterID + ":=TEXT for a value in the parameter's own units)";
        return nullptr;
    }

    parameter->setValue (normalisedValue);

    // Kept for prepareIfNeeded, in order and with duplicates. After 0.2 and then 0.7 for one
    // parameter, the replay ends on 0.7, so the last assignment still wins.
    if (! prepared)
        valuesSetBeforePreparation.push_back ({ parameter, normalisedValue });

    return parameter;
}

std::chrono::nanoseconds PluginHost::render (juce::AudioBuffer<float>& audio)
{
    prepareIfNeeded();
    std::chrono::nanoseconds timeInside {};

    // 1000 samples in blocks of 512 run as 512 and 488; the last block is shorter, not padded.
    for (int start = 0; start < audio.getNumSamples(); start += setup.blockSize)
        timeInside += processBlock (audio, start, juce::jmin (setup.blockSize, audio.getNumSamples() - start));

    return timeInside;
}

int PluginHost::getReportedLatency()
{
    // Each call blocks for the whole wait and has to come from the message thread, whose loop it
    // runs.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (notificationWaitMilliseconds);
    return plugin->getLatencySamples();
}

void PluginHost::prepareIfNeeded()
{
    if (prepared)
        return;

    plugin->prepareToPlay (setup.sampleRate, setup.blockSize);
    // Allocated at the full block size, so that processBlock can shrink it without a new
    // allocation.
    blockBuffer.setSize (setup.numChannels, setup.blockSize);
    prepared = true;

    // JUCE's LV2 hosting makes the plug-in anew on preparation, from the state it
    // last processed with, which drops the values set since it was loaded.
    for (const auto& [parameter, value] : valuesSetBeforePreparation)
        if (parameter->getValue() != value)
            parameter->setValue (value);

    valuesSetBeforePreparation.clear();
}

std::chrono::nanoseconds PluginHost::processBlock (juce::AudioBuffer<float>& audio, int start, int numSamples)
{
    // Only the channels both sides have are copied: with mono audio in a stereo host, channel 1
    // gets the silence from clear and channel 0 alone is copied back.
    const auto numChannels = juce::jmin (audio.getNumChannels(), setup.numChannels);
    blockBuffer.setSize (setup.numChannels, numSamples, false, false, true);
    blockBuffer.clear();

    for (int channel = 0; channel < numChannels; ++channel)
        blockBuffer.copyFrom (channel, 0, audio, channel, start, numSamples);

    midi.clear();
    // Only the plug-in's own call lies between the two clock readings; the copies around it are
    // not counted.
    const auto processStart = std::chrono::steady_clock::now();
    plugin->processBlock (blockBuffer, midi);
    const auto timeInside = std::chrono::steady_clock::now() - processStart;

    for (int channel = 0; channel < numChannels; ++channel)
        audio.copyFrom (channel, start, blockBuffer, channel, 0, numSamples);

    return timeInside;
}
