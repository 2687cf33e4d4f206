/*
 * Checks what a processor reports and holds before it is prepared: its answers to the host, the
 * bus layouts it accepts, its starting state and its empty undo history. No test here calls
 * prepareToPlay or processBlock, so the values come from construction alone, apart from the few
 * setters called in the tests. The last test builds and destroys processors in a row to bring out
 * leaks.
 */
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// Adds exactly one bus each way, the same number the processor has. JUCE turns down a layout with
// another bus count before asking the plug-in, so the cases below differ in channel sets alone.
juce::AudioProcessor::BusesLayout layout (const Set& input, const Set& output)
{
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (input);
    buses.outputBuses.add (output);
    return buses;
}
} // namespace

TEST (PluginProcessor, AnswersTheHostsFixedQuestions)
{
    VelmoraAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Velmora");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());

    // Both calls must leave no trace: there is one program, number 0, and its name stays empty.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), juce::String());

    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}

TEST (PluginProcessor, AcceptsOnlyMatchingMonoOrStereoBuses)
{
    struct Case { const char* what; juce::AudioProcessor::BusesLayout buses; bool supported; };
    // Matching sets are not enough, as 5.1 to 5.1 shows, and neither are two supported sets that
    // differ. The case without input still has an input bus, only a disabled one.
    const Case cases[] = {
        { "stereo to stereo",     layout (Set::stereo(), Set::stereo()),               true },
        { "mono to mono",         layout (Set::mono(), Set::mono()),                   true },
        { "mono to stereo",       layout (Set::mono(), Set::stereo()),                 false },
        { "stereo to mono",       layout (Set::stereo(), Set::mono()),                 false },
        { "no input to stereo",   layout (Set::disabled(), Set::stereo()),             false },
        { "5.1 to 5.1",           layout (Set::create5point1(), Set::create5point1()), false },
        { "stereo to 5.1",        layout (Set::stereo(), Set::create5point1()),        false },
    };

    VelmoraAudioProcessor processor;

    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (c.buses), c.supported) << c.what;
}

TEST (PluginProcessor, StartsWithDefaultsAndNothingPrepared)
{
    VelmoraAudioProcessor processor;

    for (int index = 0; index < ParameterSet::count; ++index)
        EXPECT_EQ (processor.params[index]->getValue(), processor.params[index]->getDefaultValue()) << index;

    // The oversampler and the work buffers do not exist yet, so code that can run before
    // preparation must not count on them.
    EXPECT_EQ (processor.oversampler, nullptr);
    EXPECT_EQ (processor.workMemory.get(), nullptr);
    EXPECT_EQ (processor.gainBuffers.get(), nullptr);
    EXPECT_EQ (processor.workChannels.get(), nullptr);
    EXPECT_EQ (processor.lookAhead.attackCoefficient, 1.0f);
    EXPECT_EQ (processor.lookAhead.releaseCoefficient, 1.0f);
    EXPECT_EQ (processor.saturator.drive, 1.0f);
    EXPECT_EQ (processor.bypassFadeRate, 60.0f);
    // The cast matters: 0.4f widened to double is about 0.400000006, so an exact comparison with
    // the double 0.4 would fail.
    EXPECT_EQ (processor.meterSmoothing1, (double) 0.4f);
    EXPECT_EQ (processor.meterSmoothing2, (double) 0.4f);
    EXPECT_TRUE (processor.presetPath.isEmpty());
    EXPECT_TRUE (processor.stateSlotA.isEmpty() && processor.stateSlotB.isEmpty());
    EXPECT_FALSE (processor.abSlotsFilled);
}

TEST (PluginProcessor, UndoHistoryStartsEmptyOnTheDefaults)
{
    VelmoraAudioProcessor processor;
    const auto& history = processor.undoManager;

    // The history points back at the processor that holds it, so the pointer must be this very
    // object.
    EXPECT_EQ (history.processor, &processor);
    EXPECT_TRUE (history.history.empty());
    // With no entries there is no index to stand on, and -1 lies just before the first.
    EXPECT_EQ (history.position, -1);
    EXPECT_FALSE (history.seededFromState);
    EXPECT_FALSE (history.hasUndoStep());
    EXPECT_FALSE (history.hasRedoStep());

    for (int index = 0; index < ParameterSet::count; ++index)
    {
        // Both sets of remembered values must match the defaults exactly; a difference would look
        // like a parameter change that nobody made.
        EXPECT_EQ (history.baselineParamValues[index], processor.params[index]->getDefaultValue()) << index;
        EXPECT_EQ (history.previousParamValues[index], processor.params[index]->getDefaultValue()) << index;
    }
}

// Under the sanitizer build and JUCE's leak detector, any leak fails the run.
TEST (PluginProcessor, SurvivesRepeatedCreationAndDestruction)
{
    for (int cycle = 0; cycle < 50; ++cycle)
    {
        // Each processor is destroyed at the end of its turn, before the next is built, so two
        // never exist at once in this loop.
        auto processor = std::make_unique<VelmoraAudioProcessor>();
        ASSERT_EQ (processor->getParameters().size(), ParameterSet::count);
        // Changes a value so that destruction also covers an instance that has left its defaults.
        processor->params[ParameterSet::mix]->setValue (0.5f);
    }
}
