/*
 * Drives the undo history through sliders linked to a real processor and checks the recorded
 * transactions and the values that undo and redo leave. An edit writes a slider, which changes its
 * parameter and starts the history's timer; when it fires, the recording pass stores the
 * parameters that differ as one transaction. The tests therefore let the message loop run that
 * pass before they read the list, through which undo and redo step a position.
 */
#include "tests/editor/LinkedControls.h"

#include <functional>
#include <thread>

namespace
{
    using Index = ParameterSet::Index;

    struct UndoHistory : ::testing::Test
    {
        LinkedControls controls;
        GUIUndoRedo& history = controls.history;
        VelmoraAudioProcessor& processor = controls.processor;

        float defaultOf (int index) const { return processor.params[index]->getDefaultValue(); }

        // Takes one entry per parameter, in index order, and compares exactly, without a
        // tolerance.
        void expectEveryParameterAt (const std::vector<float>& expected) const
        {
            for (int index = 0; index < ParameterSet::count; ++index)
                EXPECT_EQ (controls.value (index), expected[(size_t) index]) << index;
        }

        std::vector<float> defaults() const
        {
            std::vector<float> values;
            for (int index = 0; index < ParameterSet::count; ++index)
                values.push_back (defaultOf (index));
            return values;
        }

        // Two separate transactions: Processing to 0.25, then Mix to 0.5.
        void recordTwoEdits()
        {
            LinkedControls::edit (controls.threshSlider, 0.25);
            // Without this wait the second edit would fall inside the delay and join the first
            // transaction.
            controls.waitForPass();
            LinkedControls::edit (controls.mixSlider, 0.5);
            controls.waitForPass();
            ASSERT_EQ (history.history.size(), 2u);
        }
    };
}

TEST_F (UndoHistory, UndoAndRedoBeforeAnyEditChangeNothing)
{
    history.undo();
    history.redo();

    expectEveryParameterAt (defaults());
    // The position is the index of the last applied transaction, so -1 means that none is applied.
    EXPECT_EQ (history.position, -1);
    EXPECT_FALSE (history.hasUndoStep());
    EXPECT_FALSE (history.hasRedoStep());
}

// The pass runs one delay after the latest trigger, so a second edit inside the
// delay joins the first; neither is recorded before then.
TEST_F (UndoHistory, EditsCloserThanTheDelayFormOneTransaction)
{
    LinkedControls::edit (controls.threshSlider, 0.25);
    EXPECT_EQ (history.getTimerInterval(), GUIUndoRedo::recordingDelayMs);
    MessageLoop::runFor (10);

    // Read before the edit, so the span measured from here cannot come out shorter than the time
    // since the trigger.
    const auto secondEdit = juce::Time::getMillisecondCounterHiRes();
    LinkedControls::edit (controls.mixSlider, 0.0);
    // Still empty because the 10 ms run above is shorter than the delay, and no timer can fire
    // until the loop runs again.
    EXPECT_TRUE (history.history.empty());

    controls.waitForPass();
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - secondEdit, GUIUndoRedo::recordingDelayMs - 2);

    ASSERT_EQ (history.history.size(), 1u);
    EXPECT_EQ (changesOf (history.history[0]),
               (std::vector<Change> { { Index::thresh, defaultOf (Index::thresh), 0.25f },
                                      { Index::mix, defaultOf (Index::mix), 0.0f } }));
    EXPECT_EQ (history.position, 0);

    history.undo();
    EXPECT_EQ (controls.value (Index::thresh), defaultOf (Index::thresh));
    EXPECT_EQ (controls.value (Index::mix), defaultOf (Index::mix));
}

TEST_F (UndoHistory, UndoAndRedoWalkThroughSeparateTransactions)
{
    recordTwoEdits();

    history.undo();
    EXPECT_EQ (controls.value (Index::mix), defaultOf (Index::mix));
    EXPECT_EQ (controls.value (Index::thresh), 0.25f);
    EXPECT_TRUE (history.hasUndoStep() && history.hasRedoStep());

    history.undo();
    expectEveryParameterAt (defaults());
    EXPECT_EQ (history.position, -1);
    EXPECT_FALSE (history.hasUndoStep());

    history.redo();
    EXPECT_EQ (controls.value (Index::thresh), 0.25f);
    EXPECT_EQ (controls.value (Index::mix), defaultOf (Index::mix));
    history.redo();
    EXPECT_EQ (controls.value (Index::mix), 0.5f);
    EXPECT_FALSE (history.hasRedoStep());

    // With nothing left to redo, the position stays at 1, the last index of two transactions.
    history.redo();
    EXPECT_EQ (history.position, 1);
}

// A host change lands in the next user transaction; one made after the last
// pass is in none, yet undoing the first transaction still resets it.
TEST_F (UndoHistory, HostChangesJoinTheNextTransactionAndTheFirstUndoResetsEverything)
{
    auto& hicut = *processor.params[Index::hicut];
    std::thread automation ([&hicut] {
        for (int step = 0; step <= 100; ++step)
            hicut.setValueNotifyingHost (1.0f - (float) step / 100.0f);
    });
    MessageLoop::runFor (5);
    // The join makes sure that the final 0.0 is written before the edit triggers the pass;
    // otherwise the pass could record a value from halfway down.
    automation.join();

    LinkedControls::edit (controls.outputSlider, 1.0);
    controls.waitForPass();

    ASSERT_EQ (history.history.size(), 1u);
    // The list does not follow the time of the changes: hicut moved first, yet output stands
    // before it. The 101 host writes shrink to one change, from the default to the last value.
    EXPECT_EQ (changesOf (history.history[0]),
               (std::vector<Change> { { Index::output, defaultOf (Index::output), 1.0f },
                                      { Index::hicut, defaultOf (Index::hicut), 0.0f } }));

    // No pass follows this write, so 0.75 is in no transaction: the undo resets it, and the redo,
    // which applies recorded changes only, leaves it at its default.
    processor.params[Index::saturation]->setValueNotifyingHost (0.75f);
    history.undo();
    expectEveryParameterAt (defaults());

    history.redo();
    EXPECT_EQ (controls.value (Index::output), 1.0f);
    EXPECT_EQ (controls.value (Index::hicut), 0.0f);
    EXPECT_EQ (controls.value (Index::saturation), defaultOf (Index::saturation));
}

TEST_F (UndoHistory, TheFirstRestoredStateIsTheBaseline)
{
    VelmoraAudioProcessor source;
    source.params[Index::thresh]->setValue (0.125f);
    source.params[Index::lookahead]->setValue (1.0f);
    juce::MemoryBlock first, second;
    source.getStateInformation (first);
    // Taken before saturation changes for the second block. The values come in the order of
    // getParameters() but are read by Index below, so the two orders have to agree.
    const auto firstValues = [&source] {
        std::vector<float> values;
        for (auto* parameter : source.getParameters())
            values.push_back (parameter->getValue());
        return values;
    }();

    source.params[Index::saturation]->setValue (1.0f);
    source.getStateInformation (second);

    // The first restore sets the values that later changes are measured from; the second counts as
    // a change waiting for the next pass. So the transaction holds saturation as well as mix, but
    // not the thresh of 0.125, and undoing it returns to the first state instead of the defaults.
    processor.setStateInformation (first.getData(), (int) first.getSize());
    processor.setStateInformation (second.getData(), (int) second.getSize());
    LinkedControls::edit (controls.mixSlider, 0.5);
    controls.waitForPass();

    ASSERT_EQ (history.history.size(), 1u);
    EXPECT_EQ (changesOf (history.history[0]),
               (std::vector<Change> { { Index::saturation, firstValues[Index::saturation], 1.0f },
                                      { Index::mix, firstValues[Index::mix], 0.5f } }));

    history.undo();
    expectEveryParameterAt (firstValues);
}

// Every kind of trigger drops the undone transactions, even when it changed
// nothing (a click on the frequency button already selected, a preset saved).
TEST (UndoHistoryTriggers, AnyTriggerDiscardsTheRedoTail)
{
    using Trigger = std::function<void (LinkedControls&, juce::Button&)>;
    const std::pair<const char*, Trigger> triggers[] {
        { "a button click", [] (LinkedControls&, juce::Button& button) { button.triggerClick(); } },
        { "a preset action", [] (LinkedControls& c, juce::Button&) { c.history.sliderValueChanged (nullptr); } },
        { "the end of a drag", [] (LinkedControls& c, juce::Button&) { c.history.sliderDragEnded (&c.threshSlider); } },
    };

    for (const auto& [what, trigger] : triggers)
    {
        SCOPED_TRACE (what);
        LinkedControls controls;
        auto& history = controls.history;
        juce::TextButton button;
        button.addListener (&history);

        LinkedControls::edit (controls.threshSlider, 0.75);
        controls.waitForPass();
        LinkedControls::edit (controls.threshSlider, 0.25);
        controls.waitForPass();
        history.undo();
        ASSERT_TRUE (history.hasRedoStep());

        trigger (controls, button);
        // triggerClick() posts its click for later, so the timer may not be running yet and
        // waitForPass() could return at once. Polling the size works for the immediate triggers as
        // well.
        EXPECT_TRUE (MessageLoop::runUntil ([&history] { return history.history.size() == 1; }));
        EXPECT_EQ (history.position, 0);
        EXPECT_FALSE (history.hasRedoStep());

        // Has to do nothing now; a redo step that had survived would bring thresh to 0.25.
        history.redo();
        EXPECT_EQ (controls.value (Index::thresh), 0.75f);
        button.removeListener (&history);
    }
}

TEST_F (UndoHistory, NewEditAfterUndoAndRedoHoldsOnlyThatEdit)
{
    recordTwoEdits();
    // Undo and redo cancel out, so the next pass must find output as the only difference. If its
    // comparison values stayed at the undone state, mix would be recorded again with the new edit.
    history.undo();
    history.redo();

    LinkedControls::edit (controls.outputSlider, 0.0);
    controls.waitForPass();

    ASSERT_EQ (history.history.size(), 3u);
    EXPECT_EQ (changesOf (history.history[2]),
               (std::vector<Change> { { Index::output, defaultOf (Index::output), 0.0f } }));

    history.undo();
    EXPECT_EQ (controls.value (Index::output), defaultOf (Index::output));
    EXPECT_EQ (controls.value (Index::mix), 0.5f);
}

// Undo and redo reach the host as one gesture per value. The sliders follow
// through their linkers without notifying anybody, so no pass is triggered and
// nothing new is recorded.
TEST_F (UndoHistory, UndoAndRedoNotifyTheHostAndRecordNothingThemselves)
{
    recordTwoEdits();
    HostLog mixLog (*processor.params[Index::mix]);

    history.undo();
    EXPECT_EQ (mixLog.events, (std::vector<std::string> { "begin", HostLog::valueEvent (defaultOf (Index::mix)), "end" }));
    // The host has heard the value by the time undo() returns, but the slider may catch up only
    // when the message loop runs, hence the polling.
    EXPECT_TRUE (MessageLoop::runUntil ([this] { return controls.mixSlider.getValue() == defaultOf (Index::mix); }));

    mixLog.events.clear();
    history.redo();
    EXPECT_EQ (mixLog.events, (std::vector<std::string> { "begin", HostLog::valueEvent (0.5f), "end" }));
    EXPECT_TRUE (MessageLoop::runUntil ([this] { return controls.mixSlider.getValue() == 0.5; }));

    // Three delays leave time for a pass that undo or redo had triggered by mistake; the unchanged
    // size and position then show that nothing was recorded.
    MessageLoop::runFor (3 * GUIUndoRedo::recordingDelayMs);
    EXPECT_FALSE (history.isTimerRunning());
    EXPECT_EQ (history.history.size(), 2u);
    EXPECT_EQ (history.position, 1);
}
