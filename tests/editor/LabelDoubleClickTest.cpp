/*
 * Checks that two quick presses on a label reset the control the label belongs to.
 * LabelDoubleClick keeps the time of the last press and resets its target when the next one comes
 * less than 300 ms later. The tests backdate that time and call the listener directly, so the gaps
 * need no waiting.
 */
#include "editor/GUIFader.h"
#include "editor/GUIKnob.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    struct LabelDoubleClickTest : testing::Test
    {
        LabelDoubleClickTest()
        {
            knob.setSize (100, 100);
            label.setSize (80, 20);
            label.addMouseListener (&resetter, true);
        }

        // Unhooks the resetter while the label still exists; as a later member, the resetter is
        // destroyed first.
        ~LabelDoubleClickTest() override { label.removeMouseListener (&resetter); }

        // A press on the label, the previous one msAgo milliseconds before it.
        void pressLabel (uint32 msAgo)
        {
            resetter.lastPressMs = Time::getMillisecondCounter() - msAgo;
            resetter.mouseDown (mouseEventAt (label, { 10.0f, 10.0f }));
        }

        InstalledLook installed;
        VelmoraAudioProcessor processor;
        AudioProcessorParameter& knee = *processor.params[ParameterSet::knee];
        GUIKnob knob { accentGold, Colours::grey, knee };
        Label label;
        GUIFader::LabelDoubleClick resetter { &label, &knob };
    };
}

TEST_F (LabelDoubleClickTest, QuickSecondPressResetsTheControl)
{
    // Presses 300 ms or more apart reach only the label.
    for (const uint32 gap : { 300u, 450u, 100000u })
    {
        knob.setValue (0.9, sendNotificationSync);
        pressLabel (gap);
        EXPECT_DOUBLE_EQ (knob.getValue(), 0.9) << gap;
    }

    // Well within 299 ms the control sees a full press and a double click.
    for (const uint32 gap : { 0u, 150u, 280u })
    {
        knob.setValue (0.9, sendNotificationSync);
        pressLabel (gap);
        EXPECT_FLOAT_EQ ((float) knob.getValue(), knee.getDefaultValue()) << gap;
    }

    EXPECT_EQ (resetter.source, &label);
    EXPECT_EQ (resetter.target, &knob);
}

TEST_F (LabelDoubleClickTest, EveryPressRestartsTheCount)
{
    knob.setValue (0.1, sendNotificationSync);
    // Too late to count as a second press, but it stores its own time, so the press below follows
    // it closely enough.
    pressLabel (1000);                                  // first press
    resetter.mouseDown (mouseEventAt (label, {}));      // second, at once: reset
    EXPECT_FLOAT_EQ ((float) knob.getValue(), knee.getDefaultValue());

    knob.setValue (0.1, sendNotificationSync);
    // Measured from the second press: a reset does not clear the stored time or start a new pair.
    resetter.mouseDown (mouseEventAt (label, {}));      // a third quick press resets again
    EXPECT_FLOAT_EQ ((float) knob.getValue(), knee.getDefaultValue());
}

TEST_F (LabelDoubleClickTest, AFaderSliderReturnsToItsDoubleClickValue)
{
    GUIFader fader (accentGold, Colours::black, { -10, 20 }, false);
    fader.setSize (60, 300);
    fader.slider.setDoubleClickReturnValue (true, 1.0 / 3.0);
    // Not added to the label as a listener, so it gets only the two direct calls below and needs
    // no removal.
    GUIFader::LabelDoubleClick faderResetter (&label, &fader.slider);

    fader.slider.setValue (1.0, sendNotificationSync);
    faderResetter.mouseDown (mouseEventAt (label, {}));
    faderResetter.mouseDown (mouseEventAt (label, {}));
    EXPECT_DOUBLE_EQ (fader.slider.getValue(), 1.0 / 3.0);
}
