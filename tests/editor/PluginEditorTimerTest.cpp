/*
 * Drives the editor's timer by hand, one call per tick, with meter values fed through MeterFeed,
 * so each step of the meters' movement can be checked exactly. The other tests follow changes that
 * arrive by another route: a refresh, undo and redo, a state restored on a host thread, the A/B
 * button and the update check. Where a result arrives asynchronously, the message loop is run
 * until it is there or for a fixed time; where it must be there at once, the loop is deliberately
 * left alone.
 */
#include "tests/editor/MessageLoop.h"
#include "tests/editor/PluginEditorFixture.h"
#include "tests/editor/MeterFeed.h"
#include "tests/editor/RepaintedScreen.h"
#include "support/VersionChecker.h"

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <thread>

namespace
{
using Editor = VelmoraAudioProcessorEditor;

float gainForDb (float db)
{
    // Twenty decibels are a factor of ten, so -12 dB gives 10^-0.6, about 0.251.
    return std::pow (10.0f, db * 0.05f);
}

TEST (PluginEditorMeterArithmetic, EasesFallsAndJumpsToRises)
{
    struct Case
    {
        float shown, target;
        // Picks the direction that is shown at once: rises when true, falls when false. The other
        // direction covers 40 % of the distance: from 0.5 to 1.0 with false gives 0.5 + 0.4 * 0.5
        // = 0.7.
        bool jumpUp;
        float expected;
    };

    const Case cases[] = {
        { 0.0f, 1.0f, true, 1.0f },       // a louder level shows at once
        { 1.0f, 0.0f, true, 0.6f },       // then falls by 40 % of the way per tick
        { 0.6f, 0.0f, true, 0.36f },
        { 0.36f, 0.0f, true, 0.216f },
        { 1.0f, 0.8997f, false, 0.8997f },  // a deeper gain shows at once
        { 0.5f, 1.0f, false, 0.7f },        // the recovery is eased
    };

    for (const auto& c : cases)
        EXPECT_NEAR (Editor::easeTowards (c.shown, c.target, 0.4000000059604645, c.jumpUp), c.expected, 1.0e-6f)
            << c.shown << " -> " << c.target;
}

TEST (PluginEditorMeterArithmetic, LevelsOnTheScaleAreBoundedAndSilenceIsZero)
{
    // A gain of 0.5 is -6.02 dB, which lies (60 - 6.02) / 60 = 0.8997 of the way up a scale from
    // -60 to 0 dB.
    EXPECT_NEAR (Editor::levelOnScale (0.5f, -60.0f, 0.0f), 0.8997f, 1.0e-4f);
    EXPECT_EQ (Editor::levelOnScale (1.0f, -60.0f, 0.0f), 1.0f);
    EXPECT_EQ (Editor::levelOnScale (4.0f, -60.0f, 0.0f), 1.0f);
    // Zero, negative and NaN gains have no usable logarithm and must give 0, so that no NaN or
    // infinity reaches a display. An infinite gain is held at the top like any other above 0 dB.
    EXPECT_EQ (Editor::levelOnScale (0.0f, -60.0f, 0.0f), 0.0f);
    EXPECT_EQ (Editor::levelOnScale (-1.0f, -60.0f, 0.0f), 0.0f);
    EXPECT_EQ (Editor::levelOnScale (std::numeric_limits<float>::quiet_NaN(), -60.0f, 0.0f), 0.0f);
    EXPECT_EQ (Editor::levelOnScale (std::numeric_limits<float>::infinity(), -60.0f, 0.0f), 1.0f);
}

TEST_F (PluginEditorTest, ProcessingRingJumpsUpAndFallsByFortyPercentPerTick)
{
    MeterFeed feed (processor);
    auto& e = openEditor();

    feed.pushAll (1.0f, 0.0f, 1.0f);  // the top of the threshold range
    e.timerCallback();
    EXPECT_FLOAT_EQ (e.processingKnob.meterLevel, 1.0f);

    for (const auto expected : { 0.6f, 0.36f, 0.216f })
    {
        // Each tick needs a new full set of values, as a tick without one leaves the displays
        // where they are.
        feed.pushAll (1.0f, 0.0f, 0.0f);
        e.timerCallback();
        EXPECT_NEAR (e.processingKnob.meterLevel, expected, 1.0e-6f);
    }
}

TEST_F (PluginEditorTest, HalfGainShowsItsReductionAtOnceAndTheLevelBarFollowsTheInput)
{
    MeterFeed feed (processor);
    auto& e = openEditor();

    feed.pushAll (0.5f, gainForDb (-12.0f), 0.1f);
    e.timerCallback();

    // Half gain stands at 0.8997 on the scale, and the reduction is what is missing from the top:
    // 1 - 0.8997 = 0.1003.
    EXPECT_NEAR (e.outputMeter.reductionLevel, 0.1003f, 1.0e-4f);
    // -12 dB on the scale from -60 to 0 dB is 48 / 60 = 0.8.
    EXPECT_NEAR (e.outputMeter.slider.getValue(), 0.8, 1.0e-4);
}

TEST_F (PluginEditorTest, ATickWithTheSameMeterValuesRedrawsNothing)
{
    MeterFeed feed (processor);
    auto& e = openEditor();
    // JUCE ignores repaint calls on an invisible component, so a hidden editor would pass this
    // test without showing anything.
    e.setVisible (true);
    RepaintedScreen screen (e);

    // Thirty ticks let the eased values settle: 0.6^30 leaves about two ten-millionths of the
    // distance. Each frame is drawn, so that what is pending after the last tick came from that
    // tick alone.
    for (int tick = 0; tick < 30; ++tick)
    {
        feed.pushAll (1.0f, 0.3f, 0.3f);
        e.timerCallback();
        screen.drawFrame();
    }

    feed.pushAll (1.0f, 0.3f, 0.3f);
    e.timerCallback();
    EXPECT_TRUE (screen.pendingAreas().isEmpty()) << screen.pendingAreas().getBounds().toString();
}

TEST_F (PluginEditorTest, AnEmptyDetectionFrameLeavesAllThreeDisplaysAsTheyAre)
{
    MeterFeed feed (processor);
    auto& e = openEditor();

    feed.pushAll (0.5f, 1.0f, 1.0f);
    e.timerCallback();
    const auto ring = e.processingKnob.meterLevel;
    const auto reduction = e.outputMeter.reductionLevel;
    const auto level = e.outputMeter.slider.getValue();

    // Only two of the three feeds get a value. Both differ from the values shown, so a display
    // that took its own without waiting for the third would move.
    feed.push (processor.meterValueTimer1, 1.0f);
    feed.push (processor.meterValueTimer2, 0.0f);
    e.timerCallback();

    EXPECT_EQ (e.processingKnob.meterLevel, ring);
    EXPECT_EQ (e.outputMeter.reductionLevel, reduction);
    EXPECT_EQ (e.outputMeter.slider.getValue(), level);
}

TEST_F (PluginEditorTest, RefreshAllSlidersShowsTheParametersAndRecordsNoUndoStep)
{
    auto& e = openEditor();
    // Lets whatever opening the editor set going finish first, so that an undo step found at the
    // end could only come from the refresh.
    MessageLoop::runFor (100);

    const std::pair<ParameterSet::Index, juce::Slider*> changes[] = {
        { ParameterSet::thresh, &e.processingKnob },
        { ParameterSet::output, &e.outputFader.slider },
        { ParameterSet::bypass, &e.bypassButton },
        { ParameterSet::mix, &e.premiumControls.mix },
        { ParameterSet::freqLo, &e.premiumControls.frequencyRange.lowSlider },
        { ParameterSet::freqHi, &e.premiumControls.frequencyRange.highSlider },
    };

    // Written the way a state load writes: no listener hears of it.
    parameter (ParameterSet::thresh).setValue (0.25f);
    parameter (ParameterSet::output).setValue (0.75f);
    parameter (ParameterSet::bypass).setValue (1.0f);
    parameter (ParameterSet::mix).setValue (0.5f);
    parameter (ParameterSet::freqLo).setValue (0.0f);
    parameter (ParameterSet::freqHi).setValue (1.0f);

    e.refreshAllSliders();

    for (const auto& [index, control] : changes)
        EXPECT_FLOAT_EQ ((float) control->getValue(), parameter (index).getValue()) << index;

    EXPECT_TRUE (e.bypassOverlay.isVisible());
    // Gives the undo history time to record a step; checked straight away, its absence would prove
    // nothing.
    MessageLoop::runFor (100);
    EXPECT_FALSE (processor.undoManager.hasUndoStep());
}

TEST_F (PluginEditorTest, UndoAndRedoBringTheEditorAlong)
{
    auto& e = openEditor();
    MessageLoop::runFor (50);

    e.processingKnob.setValue (0.1, juce::sendNotificationSync);
    // The knob's listeners have run by now, but the undo step is recorded later, from the message
    // loop.
    ASSERT_TRUE (MessageLoop::runUntil ([this] { return processor.undoManager.hasUndoStep(); }));

    // The loop is not run between undo and the check, so undo itself has to move the knob before
    // it returns. The same goes for redo.
    processor.undoManager.undo();
    EXPECT_FLOAT_EQ ((float) e.processingKnob.getValue(), parameter (ParameterSet::thresh).getDefaultValue());

    processor.undoManager.redo();
    EXPECT_FLOAT_EQ ((float) e.processingKnob.getValue(), 0.1f);
}

// A host may restore its project on a thread of its own.
TEST_F (PluginEditorTest, StateRestoredOnAnotherThreadReachesTheControlsOnTheMessageThread)
{
    auto& e = openEditor();
    juce::MemoryBlock state;
    parameter (ParameterSet::ratio).setValue (0.9f);
    processor.getStateInformation (state);
    // Moves the parameter away from the saved 0.9, so that the restore has something to change.
    // setValue tells no listener, hence the refresh that brings the knob to 0.1.
    parameter (ParameterSet::ratio).setValue (0.1f);
    e.refreshAllSliders();

    std::thread host ([&] { processor.setStateInformation (state.getData(), (int) state.getSize()); });
    // The message loop stands still until the checks below are done, so a knob that had already
    // moved would have been moved by the host's thread.
    host.join();

    EXPECT_FLOAT_EQ (parameter (ParameterSet::ratio).getValue(), 0.9f);
    EXPECT_FLOAT_EQ ((float) e.intensityKnob.getValue(), 0.1f);  // not touched off the message thread

    ASSERT_TRUE (MessageLoop::runUntil ([&] { return std::abs (e.intensityKnob.getValue() - 0.9) < 1.0e-6; }));
}

TEST_F (PluginEditorTest, StateRestoredOnAnotherThreadAfterTheEditorClosedTouchesNothing)
{
    openEditor();
    juce::MemoryBlock state;
    processor.getStateInformation (state);

    std::thread host ([&] { processor.setStateInformation (state.getData(), (int) state.getSize()); });
    host.join();
    // The order matters: the restore has already run on the other thread, and the editor goes
    // before the message loop can deliver anything meant for it.
    editor.reset();

    MessageLoop::runFor (50);
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}

TEST_F (PluginEditorTest, TheABButtonTwiceReturnsToTheSettingsShownBefore)
{
    auto& e = openEditor();
    parameter (ParameterSet::thresh).setValue (0.3f);

    e.abButton.aIsActive = false;  // as the button's press flips it
    // The handler finds the new side in aIsActive, so the flag has to be set before the call.
    e.buttonClicked (&e.abButton);
    parameter (ParameterSet::thresh).setValue (0.7f);  // edited in B

    e.abButton.aIsActive = true;
    e.buttonClicked (&e.abButton);
    EXPECT_FLOAT_EQ (parameter (ParameterSet::thresh).getValue(), 0.3f);
    EXPECT_FLOAT_EQ ((float) e.processingKnob.getValue(), 0.3f);

    e.abButton.aIsActive = false;
    e.buttonClicked (&e.abButton);
    // The 0.7 was set after the switch to B, so finding it again shows that leaving B stored its
    // edits.
    EXPECT_FLOAT_EQ (parameter (ParameterSet::thresh).getValue(), 0.7f);
}

// Runs the editor with the update check on. SetUp does not call the base version, which would
// write settings that turn the check off.
class UpdateCheckTest : public PluginEditorTest
{
protected:
    void SetUp() override
    {
        writeSettings ("uiscale:0.52\ncheckforupdates:1");
        // A record left by an earlier run would otherwise answer the check.
        record().deleteFile();
    }

    void TearDown() override
    {
        // Closes the editor first, so that the record is not removed while an editor is open.
        PluginEditorTest::TearDown();
        record().deleteFile();
    }

    static juce::File record() { return VersionChecker::getVerCheckFile(); }
};

// A fresh record is read instead of asking the network.
TEST_F (UpdateCheckTest, ANewerVersionShowsTheGoldDotOnceAndTheCurrentOneNothing)
{
    struct Case
    {
        const char* recordedVersion;
        bool dotShown;
    };

    for (const auto& c : { Case { "1.0.4", true }, Case { "1.0.3", false }, Case { "0.9.9", false } })
    {
        record().replaceWithText (juce::String (c.recordedVersion) + "\nnew\nnotes");
        auto& e = openEditor();
        // A copy of the shared pointer: the editor and this test make two owners, and a running
        // check is a third. A count of two therefore means that the check has let go.
        const auto state = e.updateState;

        // Waits without running the message loop, where the editor's timer would take the number.
        for (int i = 0; i < 500 && state.use_count() > 2; ++i)
            juce::Thread::sleep (10);

        ASSERT_EQ (state.use_count(), 2) << "the check did not end";
        EXPECT_EQ (state->newestVersion.load(), VersionChecker::getVersionIntFromString (c.recordedVersion));

        e.timerCallback();
        EXPECT_EQ (state->newestVersion.load(), 0);  // taken once
        EXPECT_EQ (e.menuButton.updateAvailable, c.dotShown) << c.recordedVersion;
        ASSERT_EQ (e.menuButton.goldDot != nullptr, c.dotShown) << c.recordedVersion;

        if (c.dotShown)
        {
            EXPECT_TRUE (e.menuButton.goldDot->isVisible());
            EXPECT_EQ (e.menuButton.goldDot->getParentComponent(), &e);
            // The dot is centred on the top left corner of the menu button, and is a child of the
            // editor, so it can reach beyond the button.
            EXPECT_EQ (e.menuButton.goldDot->getBounds().getCentre(), e.menuButton.getPosition());
        }

        editor.reset();
        record().deleteFile();
    }
}

// The record is a pipe nobody writes yet, so the check waits as it would for
// a slow network.
TEST_F (UpdateCheckTest, ClosingTheEditorWhileACheckWaitsReturnsAtOnce)
{
    // Opening a pipe for reading blocks until someone opens it for writing, which holds the check
    // at its first step.
    ASSERT_EQ (mkfifo (record().getFullPathName().toRawUTF8(), 0600), 0);
    // A weak pointer, so that the test does not keep the state alive itself: once the editor is
    // gone, a waiting check is what still owns it.
    std::weak_ptr<UpdateCheckState> state = openEditor().updateState;

    editor.reset();
    EXPECT_FALSE (state.expired()) << "the check has ended, so nothing was left waiting";

    {
        // Opening the pipe for writing releases the waiting reader, and closing it at the end of
        // the block gives the reader its end of file.
        std::ofstream writer (record().getFullPathName().toStdString());  // lets the check go on
        writer << "1.0.4\n\n";
    }

    ASSERT_TRUE (MessageLoop::runUntil ([&] { return state.expired(); }));
}
}

namespace
{
// The processor's audio thread as a host runs it: block after block of a
// loud, changing signal, while the message thread opens and closes the editor.
TEST_F (PluginEditorTest, OpeningAndClosingFiftyTimesWhileAudioRunsLeavesNothingBehind)
{
    // Done before the audio thread starts, so that no block is processed unprepared.
    processor.prepareToPlay (48000.0, 256);
    std::atomic<bool> running { true };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> block (2, 256);
        juce::MidiBuffer midi;
        juce::Random random (14);

        while (running)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < block.getNumSamples(); ++i)
                    block.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

            processor.processBlock (block, midi);
            // A block lasts 256 / 48000 s, about 5.3 ms, so a pause of 2 ms delivers blocks faster
            // than real time and gives the editor's opening and closing more chances to overlap
            // with one.
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    for (int i = 0; i < 50; ++i)
    {
        auto& e = openEditor();
        // Long enough for the editor's timers to run against meter values that the audio thread is
        // writing.
        MessageLoop::runFor (20);
        EXPECT_EQ (processor.getActiveEditor(), &e);
        editor.reset();
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
    }

    // The thread uses the flag and the processor by reference, so it is stopped and joined before
    // either goes out of scope.
    running = false;
    audio.join();
}
}
