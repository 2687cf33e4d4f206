/*
 * Drives the popup in a real window to check how long it stays up, where it sits and which
 * component gets the keyboard. The fixture registers two controls and parks the pointer; each test
 * then sets the bounds it needs before it hovers, types or presses. The popup keeps a time budget
 * that starts at maxHoverTimeMs, rises or falls with the ticks and closes the popup around
 * hideBelowMs. Return sets it to 2000, and typing suspends the closing.
 */
#include "editor/CustomLookAndFeel.h"
#include "editor/GUIPopupTextbox.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "DesktopWindow.h"
#include "ParameterCallLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <new>

namespace
{
// Two registered controls in a real window and the popup as the window's
// child, with the editor's budgets. The mouse moves for real: the system's
// pointer and the window's mouse events. The popup's ticks are run by hand,
// so the budget is counted exactly, tick by tick.
class GUIPopupTextEditorWindowTest : public testing::Test
{
protected:
    GUIPopupTextEditorWindowTest()
    {
        look.setEditorWidth (480.0f);
        window.addAndMakeVisible (first);
        window.addAndMakeVisible (second);
        window.addChildComponent (popup);
        popup.hideBelowMs = 300;
        popup.maxHoverTimeMs = 600;
        // The controls have no size yet, so the popup has to read their bounds when it shows, not
        // when the record is added.
        popup.add (&first, &parameter(), 0, { 60.0f, 20.0f }, {});
        popup.add (&second, processor.params[ParameterSet::mix], 0, { 60.0f, 20.0f }, {});
        // The pointer is the system's and keeps its place between tests, so it is parked where no
        // control will lie before a test starts.
        window.moveMouse (farAway);
        DesktopWindow::dispatchMessages();
    }

    juce::AudioProcessorParameter& parameter() { return *processor.params[ParameterSet::output]; }
    juce::TextEditor& textBox() { return *dynamic_cast<juce::TextEditor*> (popup.getChildComponent (0)); }

    // A failed ASSERT in a helper leaves only the helper, so the test goes on and may report
    // further failures from the same cause.
    void hoverFirst()
    {
        window.moveMouse (first.getBounds().getCentre());
        ASSERT_TRUE (popup.isVisible());
        ASSERT_FLOAT_EQ (popup.getHoverTimeMs(), 600.0f);
    }

    void startTyping()
    {
        hoverFirst();
        window.doubleClick (popup.getBounds().getCentre());
        DesktopWindow::dispatchMessages();  // the system's pointer events catch up while typing ignores them
        ASSERT_TRUE (textBox().isEnabled());
        ASSERT_TRUE (textBox().hasKeyboardFocus (false));
    }

    void tick (int times = 1)
    {
        for (int i = 0; i < times; ++i)
            popup.timerCallback();
    }

    const juce::Point<int> farAway { 460, 300 };
    VelmoraAudioProcessor processor;
    CustomLookAndFeel look { juce::Colour (0xff1b1b1b), juce::Colour (0xffbfa575), juce::Colour (0xff252526) };
    DesktopWindow window;
    juce::Component first, second;
    GUIPopupTextEditor popup { &look };
};
}

TEST_F (GUIPopupTextEditorWindowTest, HoverHoldsTheBudgetAndNineTicksAwayClose)
{
    first.setBounds (60, 120, 100, 30);
    second.setBounds (300, 120, 100, 30);
    hoverFirst();
    // Each hovered tick would add 16.67, but the ceiling of 600 absorbs it.
    tick (5);
    EXPECT_FLOAT_EQ (popup.getHoverTimeMs(), 600.0f) << "a hovered control holds the budget at its ceiling";

    window.moveMouse (farAway);
    // Away from the control a tick costs 33.33, so eight leave 600 - 266.67 = 333.33, and the
    // ninth reaches the 300 of hideBelowMs.
    tick (8);
    EXPECT_TRUE (popup.isVisible());
    EXPECT_NEAR (popup.getHoverTimeMs(), 333.33f, 0.01f);

    tick();
    EXPECT_FALSE (popup.isVisible());
    EXPECT_FALSE (popup.isTimerRunning());
}

TEST_F (GUIPopupTextEditorWindowTest, OnTheWayToThePopupTheBudgetHolds)
{
    first.setBounds (60, 120, 100, 30);
    // The control's bottom row is far enough from the popup above it for the next point to be off
    // the control and still nearer the popup's centre.
    window.moveMouse ({ first.getBounds().getCentreX(), first.getBottom() - 1 });
    ASSERT_TRUE (popup.isVisible());
    const auto popupBounds = popup.getBounds();
    const auto besidePopup = juce::Point<int> (popupBounds.getX() - 3, popupBounds.getCentreY());
    ASSERT_FALSE (first.getBounds().contains (besidePopup));

    window.moveMouse (besidePopup);  // off the control, but nearer the popup's centre
    // At 33.33 a tick, twenty ticks would cost 667 and use up the whole budget, so staying at 600
    // shows that none was charged.
    tick (20);
    EXPECT_TRUE (popup.isVisible());
    EXPECT_FLOAT_EQ (popup.getHoverTimeMs(), 600.0f);

    window.moveMouse (besidePopup - juce::Point<int> (1, 0));  // away from the nearest point so far
    tick();
    EXPECT_FLOAT_EQ (popup.getHoverTimeMs(), 600.0f - 33.333332f);
}

TEST_F (GUIPopupTextEditorWindowTest, ReenteringTheSameControlKeepsTheBudget)
{
    first.setBounds (60, 120, 100, 30);
    hoverFirst();
    window.moveMouse (farAway);
    tick (3);
    // Three ticks away leave 500. Entering again must not refill it to 600, and the next tick adds
    // 16.67 for 516.67: the budget recovers at half the speed at which it drains.
    const auto budget = popup.getHoverTimeMs();

    window.moveMouse (first.getBounds().getCentre());
    EXPECT_EQ (popup.getHoverTimeMs(), budget);
    EXPECT_TRUE (popup.isTimerRunning());
    tick();
    EXPECT_FLOAT_EQ (popup.getHoverTimeMs(), budget + 16.666666f);
}

TEST_F (GUIPopupTextEditorWindowTest, FollowsItsControlAndClosesWhenItHides)
{
    first.setBounds (60, 120, 100, 30);
    hoverFirst();
    first.setTopLeftPosition (80, 160);
    tick();
    EXPECT_EQ (popup.getBottom(), 160) << "placed above the control where it is now";

    // The budget is still far above 300 here, so it is the hidden control and not the countdown
    // that closes the popup.
    first.setVisible (false);
    tick();
    EXPECT_FALSE (popup.isVisible());
}

TEST_F (GUIPopupTextEditorWindowTest, AfterReturnTheBudgetCountsDownFrom2000)
{
    first.setBounds (60, 120, 100, 30);
    startTyping();
    textBox().setText ("5", false);
    popup.textEditorReturnKeyPressed (textBox());
    EXPECT_FLOAT_EQ (parameter().getValue(), 0.5f);
    EXPECT_EQ (popup.getHoverTimeMs(), 2000.0f);

    window.moveMouse (farAway);
    // Above 600 a tick costs 16.67 even with the pointer away: 84 ticks take 1400 from 2000.
    tick (84);
    EXPECT_GT (popup.getHoverTimeMs(), 600.0f) << "84 ticks of 16.666666666666668 leave it just above";
    tick();
    EXPECT_FLOAT_EQ (popup.getHoverTimeMs(), 583.335144f) << "the 85th tick is the first at or below 600";

    // Eight ticks of 33.33 leave about 316.67, and the ninth falls to 283.33, below 300.
    tick (8);
    EXPECT_TRUE (popup.isVisible()) << "from here the normal rules count down";
    tick();
    EXPECT_FALSE (popup.isVisible());
}

TEST_F (GUIPopupTextEditorWindowTest, WhileTypingOtherControlsAreIgnored)
{
    first.setBounds (60, 120, 100, 30);
    second.setBounds (300, 120, 100, 30);
    startTyping();
    const auto bounds = popup.getBounds();

    window.moveMouse (second.getBounds().getCentre());
    EXPECT_EQ (popup.getBounds(), bounds);
    EXPECT_TRUE (textBox().isEnabled());
    // Thirty ticks at 33.33 would cost 1000, more than the full 600.
    tick (30);
    EXPECT_TRUE (popup.isVisible()) << "typing keeps the popup up";
}

TEST_F (GUIPopupTextEditorWindowTest, ReturnKeyAppliesAsOneGestureAndShowsTheValue)
{
    first.setBounds (60, 120, 100, 30);
    startTyping();
    ParameterCallLog log { processor };
    // On the range from -10 to 20 dB, -4 dB becomes (-4 + 10) / 30 = 6/30.
    window.type ("-4");
    window.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    log.waitForCalls (3);

    EXPECT_EQ (log.calls, (std::vector<ParameterCallLog::Call> {
                              { ParameterCallLog::gestureBegin, ParameterSet::output, 0.0f },
                              { ParameterCallLog::valueChanged, ParameterSet::output, 6.0f / 30.0f },
                              { ParameterCallLog::gestureEnd, ParameterSet::output, 0.0f } }));
    EXPECT_FALSE (textBox().isEnabled());
    EXPECT_EQ (textBox().getText(), "-4.0 dB");
    EXPECT_TRUE (popup.isVisible());
}

TEST_F (GUIPopupTextEditorWindowTest, AnyPressWhileTypingDropsTheText)
{
    first.setBounds (60, 120, 100, 30);
    startTyping();
    window.type ("-4");
    DesktopWindow::dispatchMessages (450);  // no triple click

    window.click (popup.getBounds().getCentre());
    EXPECT_FALSE (textBox().isEnabled()) << "a press inside the box returns it to display mode too";
    // The box shows the parameter's value again, 0 dB at 1/3, so the typed -4 was neither applied
    // nor left on screen.
    EXPECT_EQ (textBox().getText(), "0.0 dB");
    EXPECT_FLOAT_EQ (parameter().getValue(), 1.0f / 3.0f);
}

TEST_F (GUIPopupTextEditorWindowTest, PressWhileShowingLeavesTheFocusWhereThePressPutIt)
{
    first.setBounds (60, 120, 100, 30);
    juce::TextEditor other;
    other.setBounds (300, 200, 100, 24);
    window.addAndMakeVisible (other);
    hoverFirst();

    // The popup is only showing a value here, so the press belongs to the other editor and must
    // leave it ready for typing.
    window.click (other.getBounds().getCentre());
    EXPECT_TRUE (popup.isVisible());
    EXPECT_TRUE (other.hasKeyboardFocus (false)) << "the popup takes the keyboard only from its own box";
}

TEST_F (GUIPopupTextEditorWindowTest, EscapeClosesAndTheNextTickStopsTheTimer)
{
    first.setBounds (60, 120, 100, 30);
    startTyping();
    window.type ("-4");
    window.pressKey (juce::KeyPress (juce::KeyPress::escapeKey));
    ParameterCallLog::waitFor ([this] { return ! popup.isVisible(); });  // the box posts its Escape
    EXPECT_FALSE (popup.isVisible());

    // The tick is run at once: left to the message loop, the desktop's fake
    // mouse move after the hide can reach the control under the pointer and
    // rightly start a new hover before the tick comes.
    tick();
    EXPECT_FALSE (popup.isTimerRunning());
    EXPECT_FLOAT_EQ (parameter().getValue(), 1.0f / 3.0f);
}

TEST_F (GUIPopupTextEditorWindowTest, WithoutTheEditorsBudgetsTheNextTickHides)
{
    first.setBounds (60, 120, 100, 30);
    // With both at 0 the ceiling keeps the budget at 0, which already meets the hide limit, so
    // even a hovered popup closes on its first tick.
    popup.hideBelowMs = 0;
    popup.maxHoverTimeMs = 0;
    window.moveMouse (first.getBounds().getCentre());
    EXPECT_TRUE (popup.isVisible());
    tick();
    EXPECT_FALSE (popup.isVisible());
    tick();
    EXPECT_FALSE (popup.isVisible());
}

TEST_F (GUIPopupTextEditorWindowTest, ControlsThatOutliveAPopupForgetIt)
{
    // A control that still held the gone popup as its mouse listener would
    // call whatever lives at the popup's address next: here a recorder,
    // made in the popup's own storage once the popup is destroyed.
    struct Recorder : juce::MouseListener
    {
        void mouseEnter (const juce::MouseEvent&) override { ++heard; }
        void mouseMove (const juce::MouseEvent&) override { ++heard; }
        void mouseExit (const juce::MouseEvent&) override { ++heard; }
        int heard = 0;
    };

    first.setBounds (60, 120, 100, 30);
    // Raw bytes, large and aligned enough for either object, so that both can live at the same
    // address one after the other.
    alignas (GUIPopupTextEditor) alignas (Recorder) std::byte storage[std::max (sizeof (GUIPopupTextEditor), sizeof (Recorder))];

    auto* shortLived = new (storage) GUIPopupTextEditor (&look);
    // A listener left behind would be a MouseListener pointer, so that base must begin exactly at
    // the storage in both objects; otherwise a call could miss the recorder and a count of 0 would
    // prove nothing.
    ASSERT_EQ (static_cast<void*> (static_cast<juce::MouseListener*> (shortLived)), static_cast<void*> (storage));
    window.addChildComponent (*shortLived);
    shortLived->add (&first, &parameter(), 0, { 60.0f, 20.0f }, {});
    // Placement new leaves destruction to the caller. This is the step under test: it has to take
    // the popup off the control's listeners.
    shortLived->~GUIPopupTextEditor();

    auto* recorder = new (storage) Recorder();
    ASSERT_EQ (static_cast<void*> (static_cast<juce::MouseListener*> (recorder)), static_cast<void*> (storage));
    window.moveMouse (first.getBounds().getCentre());
    // Between the enter before it and the exit after it, this move gives the recorder's third
    // method its chance to be called.
    window.moveMouse (first.getBounds().getCentre() + juce::Point<int> (5, 2));
    window.moveMouse (farAway);
    EXPECT_EQ (recorder->heard, 0) << "the control still called the popup it had";
    recorder->~Recorder();

    // The popup that lives on still shows for it.
    window.moveMouse (first.getBounds().getCentre());
    EXPECT_TRUE (popup.isVisible());
}
