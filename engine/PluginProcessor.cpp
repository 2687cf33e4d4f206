#include "engine/PluginProcessor.h"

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
    return new juce::GenericAudioProcessorEditor (*this);
}

int VelmoraAudioProcessor::getNumPrograms() { return 1; }
int VelmoraAudioProcessor::getCurrentProgram() { return 0; }
void VelmoraAudioProcessor::setCurrentProgram (int) {}
const juce::String VelmoraAudioProcessor::getProgramName (int) { return {}; }
void VelmoraAudioProcessor::changeProgramName (int, const juce::String&) {}

void VelmoraAudioProcessor::releaseResources() {}

bool VelmoraAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet() == output;
}

void VelmoraAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void VelmoraAudioProcessor::setStateInformation (const void*, int) {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VelmoraAudioProcessor();
}
