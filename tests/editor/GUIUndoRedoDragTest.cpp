/*
 * Tests when a slider change reaches the undo history while a mouse button is held. Events enter
 * through the window's peer, pass JUCE's mouse sources and arrive at real sliders, whose changes
 * the history object sees. During a drag nothing is recorded and no timer is started; the release
 * starts the pass that stores one transaction. The window must be on the desktop and the message
 * loop must have run before any mouse event, as the peer comes from there.
 */
#include "tests/editor/LinkedControls.h"

#include <algorithm>
#include <functional>

// Real mouse input through a window's peer: the desktop's mouse sources then
// know which button is held and over which component, as with a user's hand.
namespace
{
    struct MouseOnWindow : ::testing::Test
    {
        MouseOnWindow()
        {
            threshSlider().setSliderStyle (juce::Slider::LinearHorizontal);
            threshSlider().setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            mixSlider().setSliderStyle (juce::Slider::LinearHorizontal);
            // The text box takes the right 60 of the slider's 300 pixels, from x = 240, which is
            // why a case below points at x = 270 to hit it.
            mixSlider().setTextBoxStyle (juce::Slider::TextBoxRight, true, 60, 30);

            window.addAndMakeVisible (threshSlider());
            window.addAndMakeVisible (mixSlider());
            window.addAndMakeVisible (otherControl);
            threshSlider().setBounds (0, 0, 300, 40);
            mixSlider().setBounds (0, 50, 300, 40);
            otherControl.setBounds (320, 0, 80, 40);

            window.setBounds (0, 0, 400, 100);
            window.addToDesktop (0);
            window.setVisible (true);
            MessageLoop::runFor (50);
        }

        ~MouseOnWindow() override
        {
            // The sliders belong to controls, so the window merely lets go of them.
            window.removeAllChildren();
            window.removeFromDesktop();
        }

        juce::Slider& threshSlider() { return controls.threshSlider; }
        juce::Slider& mixSlider() { return controls.mixSlider; }

        // Positions are relative to the window. Sending the same position with other buttons is
        // how a press or a release is made.
        void mouse (juce::Point<float> position, juce::ModifierKeys buttons)
        {
            ASSERT_NE (window.getPeer(), nullptr);
            window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                                                juce::MouseInputSource::defaultPressure,
                                                juce::MouseInputSource::defaultOrientation,
                                                juce::Time::currentTimeMillis());
        }

        void press (juce::Point<float> position)
        {
            // Moves there without a button first, so that the press begins over the component at
            // that point rather than being dragged in from elsewhere.
            mouse (position, {});
            mouse (position, juce::ModifierKeys::leftButtonModifier);
        }

        void release (juce::Point<float> position) { mouse (position, {}); }

        LinkedControls controls;
        juce::Component window;
        juce::TextButton otherControl { "other" };
    };
}

// Each step of the drag outlasts the recording delay, yet only the release
// records: one transaction from the value before the press to the last one,
// inside one host gesture.
TEST_F (MouseOnWindow, DragIsOneTransactionRecordedAfterItEnds)
{
    auto& history = controls.history;
    auto& thresh = *controls.processor.params[ParameterSet::thresh];
    const auto before = thresh.getValue();
    HostLog host (thresh);

    press ({ 30.0f, 20.0f });
    for (const float x : { 60.0f, 120.0f, 180.0f, 240.0f })
    {
        mouse ({ x, 20.0f }, juce::ModifierKeys::leftButtonModifier);
        // Waiting twice the delay gives a pass started by this move time to finish, so the empty
        // history after the loop rules out an early recording as well.
        MessageLoop::runFor (2 * GUIUndoRedo::recordingDelayMs);
        EXPECT_FALSE (history.isTimerRunning()) << x;
    }
    EXPECT_TRUE (history.history.empty());

    release ({ 240.0f, 20.0f });
    // The release only sets off the pass; the history is read after it has run.
    controls.waitForPass();

    const auto after = thresh.getValue();
    EXPECT_NE (after, before);
    EXPECT_FLOAT_EQ (after, (float) threshSlider().getValue());
    ASSERT_EQ (history.history.size(), 1u);
    EXPECT_EQ (changesOf (history.history[0]), (std::vector<Change> { { ParameterSet::thresh, before, after } }));

    // At least a begin, one value and an end; this also makes reading the first and last entries
    // valid.
    ASSERT_GE (host.events.size(), 3u);
    EXPECT_EQ (host.events.front(), "begin");
    EXPECT_EQ (host.events.back(), "end");
    EXPECT_EQ (std::count (host.events.begin(), host.events.end(), "begin"), 1);
    EXPECT_EQ (std::count (host.events.begin(), host.events.end(), "end"), 1);
}

// A held button over the slider or one of its parts means a drag whose end will
// trigger the pass; anywhere else the change is a trigger of its own.
TEST_F (MouseOnWindow, HeldButtonOverTheSliderSuppressesTheTrigger)
{
    // With a slider given, the button must be held over it or a part of it to suppress the
    // trigger. With none given, a button held over no component suppresses it, while one held over
    // a control doesn't.
    struct Case
    {
        const char* what;
        juce::Point<float> pointer;
        bool held;
        // A function rather than a pointer, so the slider is looked up when the case runs.
        std::function<juce::Slider*()> slider;
        bool suppressed;
    };

    const Case cases[] {
        { "held over the slider",               { 150.0f, 20.0f },  true,  [this] { return &threshSlider(); }, true },
        { "held over the slider's text box",    { 270.0f, 70.0f },  true,  [this] { return &mixSlider(); },    true },
        { "held over another control",          { 360.0f, 20.0f },  true,  [this] { return &threshSlider(); }, false },
        { "no button held over the slider",     { 150.0f, 20.0f },  false, [this] { return &threshSlider(); }, false },
        { "no slider, held outside any window", { 500.0f, 300.0f }, true,  [] { return nullptr; },             true },
        { "no slider, held over a control",     { 360.0f, 20.0f },  true,  [] { return nullptr; },             false },
    };

    auto& history = controls.history;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        if (c.held)
            press (c.pointer);
        else
            mouse (c.pointer, {});

        // The press may itself have moved a slider and started the timer. Stopping it here leaves
        // the answer to the next call alone.
        history.stopTimer();
        history.sliderValueChanged (c.slider());
        EXPECT_EQ (history.isTimerRunning(), ! c.suppressed);

        release (c.pointer);
        // Lets the release work through, so the next case doesn't inherit a held button or a
        // pending event.
        MessageLoop::runFor (10);
    }
}
