#include "engine/PluginProcessor.h"

#include "editor/PluginEditor.h"
#include "engine/ParameterSet.h"

VelmoraAudioProcessor::VelmoraAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    params = std::make_unique<juce::AudioProcessorParameter*[]> (ParameterSet::count);
    ParameterSet::createParameters (params.get(), qualityChoiceNames, auditionChoiceNames);

    paramSmoothers = std::make_unique<ParamSmooth[]> (ParameterSet::count);
    ParameterSet::installSmootherMappings (paramSmoothers.get(), params.get());

    for (int index = 0; index < ParameterSet::count; ++index)
        addParameter (params[index]);

    float defaults[ParameterSet::count];
    for (int index = 0; index < ParameterSet::count; ++index)
        defaults[index] = params[index]->getDefaultValue();

    seedUndoSnapshots (defaults);
}

// Both snapshots of the undo history: where undoing its first transaction
// returns, and what its next pass compares with.
void VelmoraAudioProcessor::seedUndoSnapshots (const float* values)
{
    std::copy (values, values + ParameterSet::count, undoManager.baselineParamValues);
    std::copy (values, values + ParameterSet::count, undoManager.previousParamValues);
}

VelmoraAudioProcessor::~VelmoraAudioProcessor()
{
    // The owned arrays and signal objects go first, in this order; the value
    // members follow in reverse declaration order, the parameters with the base.
    params.reset();
    workMemory.free();
    sideChainBuffers.free();
    gainBuffers.free();
    workChannels.free();
    oversampler.reset();
    paramSmoothers.reset();
}

const juce::String VelmoraAudioProcessor::getName() const { return "Velmora"; }
double VelmoraAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VelmoraAudioProcessor::acceptsMidi() const { return false; }
bool VelmoraAudioProcessor::producesMidi() const { return false; }
bool VelmoraAudioProcessor::isMidiEffect() const { return false; }
bool VelmoraAudioProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* VelmoraAudioProcessor::createEditor()
{
    return new VelmoraAudioProcessorEditor (*this);
}

int VelmoraAudioProcessor::getNumPrograms() { return 1; }
int VelmoraAudioProcessor::getCurrentProgram() { return 0; }
void VelmoraAudioProcessor::setCurrentProgram (int) {}
const juce::String VelmoraAudioProcessor::getProgramName (int) { return {}; }
void VelmoraAudioProcessor::changeProgramName (int, const juce::String&) {}

bool VelmoraAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet() == output;
}

//==============================================================================
// The state chunk: JUCE's binary XML framing around one element that holds every
// parameter's normalised value under its name without blanks, then "PresetPath"
// and "VersionNum".

namespace
{
    constexpr juce::uint32 stateMagicNumber = 0x21324356; // "VC2!"
    constexpr int stateHeaderSize = 8;

    juce::String stateAttributeName (const juce::AudioProcessorParameter& parameter)
    {
        return parameter.getName (16).replace (" ", "");
    }

    using TextPointer = juce::String::CharPointerType;

    // Moves past blanks; true when the text then starts with prefix, moved past it too.
    bool skipBlanksThen (TextPointer& text, const char* prefix)
    {
        const juce::CharPointer_ASCII wanted (prefix);
        text = text.findEndOfWhitespace();
        if (text.compareUpTo (wanted, (int) wanted.length()) != 0)
            return false;

        text += (int) wanted.length();
        return true;
    }

    // Moves past a tag's name and attributes and past the '>' that ends it.
    // Quoted values may hold '>' but, as anywhere in XML, no '<'.
    bool skipToEndOfTag (TextPointer& text, bool& selfClosed)
    {
        for (juce::juce_wchar previous = 0, quote = 0;; )
        {
            const auto c = text.getAndAdvance();
            if (c == 0 || c == '<')
                return false;

            if (quote != 0)
                quote = c == quote ? 0 : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
            {
                selfClosed = previous == '/';
                return true;
            }

            previous = c;
        }
    }

    // A state chunk's text is an optional XML declaration and one element with
    // attributes and nothing inside. Anything else is refused before JUCE's
    // parser sees it: the parser descends one call per nested element, so a
    // few thousand levels would overflow the stack, and it hands back an
    // element cut off inside its attributes as if it were whole, which would
    // reset every parameter the cut lost.
    bool holdsOneFlatElement (const juce::String& text)
    {
        auto p = text.getCharPointer();

        if (skipBlanksThen (p, "<?"))
        {
            p = juce::CharacterFunctions::find (p, juce::CharPointer_ASCII ("?>"));
            if (p.isEmpty())
                return false;
            p += 2;
        }

        if (! skipBlanksThen (p, "<") || *p == '/' || *p == '!' || *p == '?')
            return false;

        bool selfClosed = false;
        if (! skipToEndOfTag (p, selfClosed))
            return false;

        // Written out as a start and an end tag, the element must end at once.
        bool endTagSelfClosed = false;
        if (! selfClosed && ! (skipBlanksThen (p, "</") && skipToEndOfTag (p, endTagSelfClosed)))
            return false;

        return p.findEndOfWhitespace().isEmpty();
    }

    // The framing check is our own rather than getXmlFromBinary's, so that a zero
    // or negative stored length is refused instead of read as "up to the end".
    std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes < stateHeaderSize + 1)
            return nullptr;

        const auto* bytes = static_cast<const char*> (data);
        if (juce::ByteOrder::littleEndianInt (bytes) != stateMagicNumber)
            return nullptr;

        const auto storedLength = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
        if (storedLength <= 0)
            return nullptr;

        const auto textLength = juce::jmin (storedLength, sizeInBytes - stateHeaderSize);
        const auto text = juce::String::fromUTF8 (bytes + stateHeaderSize, textLength);

        if (! holdsOneFlatElement (text))
            return nullptr;

        return juce::parseXML (text);
    }
}

bool VelmoraAudioProcessor::isStateChunk (const void* data, int sizeInBytes)
{
    return parseStateChunk (data, sizeInBytes) != nullptr;
}

void VelmoraAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement state ("Velmora");

    for (int index = 0; index < ParameterSet::count; ++index)
        if (params[index] != nullptr)
            state.setAttribute (stateAttributeName (*params[index]), (double) params[index]->getValue());

    state.setAttribute ("PresetPath", presetPath.get());
    state.setAttribute ("VersionNum", "1.0.3");
    copyXmlToBinary (state, destData);
}

void VelmoraAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto state = parseStateChunk (data, sizeInBytes);
    if (state == nullptr)
        return;

    // Chunks written before the version attribute existed stored the knee inverted.
    const bool kneeStoredInverted = ! state->hasAttribute ("VersionNum");
    auto restored = std::make_unique<RestoredState>();

    for (int index = 0; index < ParameterSet::count; ++index)
    {
        auto* parameter = params[index];
        if (parameter == nullptr)
            continue;

        const auto name = stateAttributeName (*parameter);
        auto value = state->hasAttribute (name) ? (float) state->getStringAttribute (name).getDoubleValue()
                                                : parameter->getDefaultValue();

        if (index == 1 && kneeStoredInverted)
            value = 1.0f - value;

        // A damaged number must not reach the signal path as NaN or infinity.
        value = std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : parameter->getDefaultValue();
        parameter->setValue (value);
        restored->values[index] = parameter->getValue();
    }

    presetPath = state->getStringAttribute ("PresetPath");

    // The copy is taken before either slot changes: the data may be one of them.
    restored->chunk = juce::MemoryBlock (data, (size_t) sizeInBytes);

    if (isOnMessageThread())
    {
        takeHandedOverState();  // an earlier restore on another thread comes first
        seedFromFirstRestore (*restored);
        refreshEditorNow();
    }
    else
    {
        handOverToMessageThread (std::move (restored));
    }
}

bool VelmoraAudioProcessor::isOnMessageThread()
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager == nullptr || messageManager->isThisTheMessageThread();
}

// Only the earliest restore can seed anything, so a later one keeps nothing
// when one is already waiting.
void VelmoraAudioProcessor::handOverToMessageThread (std::unique_ptr<RestoredState> restored)
{
    {
        const juce::SpinLock::ScopedLockType lock (handedOverLock);
        if (handedOverState == nullptr)
            std::swap (handedOverState, restored);
    }

    messageThreadFollowUp.triggerAsyncUpdate();
}

void VelmoraAudioProcessor::takeHandedOverState()
{
    std::unique_ptr<RestoredState> restored;

    {
        const juce::SpinLock::ScopedLockType lock (handedOverLock);
        std::swap (restored, handedOverState);
    }

    if (restored != nullptr)
        seedFromFirstRestore (*restored);
}

void VelmoraAudioProcessor::MessageThreadFollowUp::handleAsyncUpdate()
{
    processor.takeHandedOverState();
    processor.refreshEditorNow();
}

// Each seeding happens once in the processor's life: the first state a host
// restores, not the defaults, is where undo leads back to, and it fills the
// A/B slots the editor has not filled yet.
void VelmoraAudioProcessor::seedFromFirstRestore (const RestoredState& restored)
{
    if (! undoManager.seededFromState)
    {
        seedUndoSnapshots (restored.values);
        undoManager.seededFromState = true;
    }

    if (! abSlotsFilled)
    {
        if (stateSlotA.isEmpty())
            stateSlotA = restored.chunk;
        if (stateSlotB.isEmpty())
            stateSlotB = restored.chunk;
        abSlotsFilled = true;
    }
}

void VelmoraAudioProcessor::refreshEditor()
{
    if (isOnMessageThread())
        refreshEditorNow();
    else
        messageThreadFollowUp.triggerAsyncUpdate();
}

void VelmoraAudioProcessor::refreshEditorNow()
{
    if (auto* editor = dynamic_cast<VelmoraAudioProcessorEditor*> (getActiveEditor()))
    {
        editor->frequencyRangeButtons.sliderValueChanged (nullptr);
        editor->refreshAllSliders();
    }
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VelmoraAudioProcessor();
}
