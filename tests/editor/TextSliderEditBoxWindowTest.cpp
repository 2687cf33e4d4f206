/*
 * Exercises the edit box in a real desktop window, where clicks and keys pass through the window
 * and the keyboard focus plays its part. openAndType is the common start: it opens the box, types
 * a value and empties the log, so that a test sees only what its own key or press causes. Events
 * take effect through the message loop, so messages are dispatched or a condition awaited before
 * anything is checked.
 */
#include "editor/GUISliderLabel.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "DesktopWindow.h"
#include "ParameterCallLog.h"

#include <gtest/gtest.h>

namespace
{
// A value label in a real window, beside a text box that takes the keyboard
// when clicked and a plain component that does not.
class TextSliderEditBoxWindowTest : public testing::Test
{
protected:
    TextSliderEditBoxWindowTest()
    {
        slider.setRange (0.0, 1.0);
        label.setBounds (labelBounds);
        label.setSlider (slider);
        otherBox.setBounds (200, 20, 100, 24);
        plain.setBounds (200, 80, 100, 24);
        window.addAndMakeVisible (label);
        window.addAndMakeVisible (otherBox);
        window.addAndMakeVisible (plain);
        DesktopWindow::dispatchMessages();
    }

    juce::AudioProcessorParameter& parameter() { return *processor.params[ParameterSet::thresh]; }

    // Looked up afresh at each use; gives null while the label's first child is missing or is not
    // a text editor.
    juce::TextEditor* editBox() { return dynamic_cast<juce::TextEditor*> (label.getChildComponent (0)); }

    // Opens the box with a double click and types a value into it.
    void openAndType (const juce::String& text)
    {
        window.doubleClick (labelBounds.getCentre());
        DesktopWindow::dispatchMessages();
        ASSERT_NE (editBox(), nullptr);
        ASSERT_TRUE (editBox()->isVisible());
        // Typed keys go to the component with the focus, so the box itself must hold it before
        // type is called.
        ASSERT_TRUE (editBox()->hasKeyboardFocus (false));
        window.type (text);
        log.clear();
    }

    const juce::Rectangle<int> labelBounds { 20, 20, 120, 24 };
    VelmoraAudioProcessor processor;
    juce::Slider slider;
    GUISliderLabel label { parameter() };
    juce::TextEditor otherBox;
    juce::Component plain;
    // Declared after the components it shows, so it is destroyed before them.
    DesktopWindow window;
    ParameterCallLog log { processor };
};
}

TEST_F (TextSliderEditBoxWindowTest, TypedValueAppliesOnReturn)
{
    openAndType ("-7.5");
    EXPECT_EQ (editBox()->getText(), "-7.5") << "the shown value was all selected, so typing replaces it";

    window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    log.waitForCalls (3);

    // -7.5 dB is 52.5 dB above the bottom of the 60 dB range, so 52.5 / 60 = 0.875 is expected,
    // inside a single gesture.
    EXPECT_EQ (log.calls, (std::vector<ParameterCallLog::Call> {
                              { ParameterCallLog::gestureBegin, ParameterSet::thresh, 0.0f },
                              { ParameterCallLog::valueChanged, ParameterSet::thresh, 52.5f / 60.0f },
                              { ParameterCallLog::gestureEnd, ParameterSet::thresh, 0.0f } }));
    EXPECT_FALSE (editBox()->isVisible());
    EXPECT_EQ (label.getText(), "-7.5 dB");
}

TEST_F (TextSliderEditBoxWindowTest, EscapeDropsTheTypedValue)
{
    openAndType ("-7.5");
    window.pressKey (juce::KeyPress (juce::KeyPress::escapeKey));
    ParameterCallLog::waitFor ([this] { return ! editBox()->isVisible(); });

    EXPECT_FALSE (editBox()->isVisible());
    EXPECT_TRUE (log.calls.empty());
    EXPECT_FLOAT_EQ (parameter().getValue(), 40.0f / 60.0f);
}

// A press inside leaves the box open. A press outside closes it, and the typed value is applied
// only when the press moves the focus to another component; otherwise it is dropped.
TEST_F (TextSliderEditBoxWindowTest, PressesDecideByWhereTheyLandAndWhereTheFocusGoes)
{
    struct Press
    {
        const char* where;
        juce::Point<int> position;
        bool staysOpen;
        bool applies;
    };

    // The label covers x 20 to 139 and y 20 to 43. getRight() is 140 and getBottom() is 44, so
    // those presses land on the first pixel outside, while the bottom right corner less (1, 1) is
    // the last one inside.
    const Press presses[] = {
        { "inside, top left pixel", labelBounds.getTopLeft(), true, false },
        { "inside, bottom right pixel", labelBounds.getBottomRight() - juce::Point<int> (1, 1), true, false },
        { "just right of the box, on the window", { labelBounds.getRight(), 30 }, false, false },
        { "just below the box, on the window", { 30, labelBounds.getBottom() }, false, false },
        { "on a component that leaves the focus alone", { 250, 90 }, false, false },
        { "on a text box that takes the focus", { 250, 30 }, false, true },
    };

    for (const auto& press : presses)
    {
        // Back to -20 dB, so a value applied by one case cannot pass for the result of the next.
        parameter().setValueNotifyingHost (40.0f / 60.0f);
        openAndType ("-7.5");

        window.click (press.position);
        DesktopWindow::dispatchMessages();

        EXPECT_EQ (editBox()->isVisible(), press.staysOpen) << press.where;
        EXPECT_FLOAT_EQ (parameter().getValue(), press.applies ? 52.5f / 60.0f : 40.0f / 60.0f) << press.where;
        EXPECT_EQ (label.getText(), press.applies ? "-7.5 dB" : "-20.0 dB") << press.where;

        // The presses inside leave the box open and the last one leaves the focus in otherBox;
        // both are undone so that each case opens the box from the same state.
        editBox()->setVisible (false);
        otherBox.giveAwayKeyboardFocus();
        DesktopWindow::dispatchMessages (450);  // no double click with the next press
    }
}
