/*
 * Tests the label that shows a parameter's value text beside a slider. Notifications and quiet
 * moves of slider or parameter don't count until the next timerCallback(), which renders again
 * only if something changed. The tests call that tick by hand, so no message loop has to run. Most
 * use the fixture's threshold parameter, which runs evenly from -60 dB at 0 to 0 dB at 1 and
 * starts at -20 dB.
 */
#include "editor/GUISliderLabel.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "BuiltMouseEvent.h"
#include "LongTextParameter.h"

#include <gtest/gtest.h>

namespace
{
struct ValueText
{
    ParameterSet::Index parameter;
    float value;
    const char* text;
};

class GUISliderLabelTest : public testing::Test
{
protected:
    GUISliderLabelTest()
    {
        // Same range as a normalised parameter value, so the two can be copied across without
        // conversion.
        slider.setRange (0.0, 1.0);
        slider.setValue (parameter().getValue(), juce::dontSendNotification);
    }

    juce::AudioProcessorParameter& parameter (ParameterSet::Index index = ParameterSet::thresh)
    {
        return *processor.params[index];
    }

    // Puts a marker in the label; a tick that re-renders replaces it.
    bool tickRenders()
    {
        label.setText ("stale", juce::dontSendNotification);
        // The marker stays in the label when the tick renders nothing, so a following call starts
        // from "stale" too.
        label.timerCallback();
        return label.getText() != "stale";
    }

    // The order matters: label takes its parameter from processor, which must exist first.
    // Destruction runs backwards, so the label goes before the slider it may listen to.
    VelmoraAudioProcessor processor;
    juce::Slider slider;
    GUISliderLabel label { parameter() };
};
}

TEST_F (GUISliderLabelTest, ShowsTheParameterTextABlankAndTheUnit)
{
    const ValueText cases[] = {
        { ParameterSet::thresh,     0.0f, "-60.0 dB" },
        { ParameterSet::thresh,     1.0f, "0.0 dB" },
        { ParameterSet::ratio,      0.5f, "5.5 :1" },
        { ParameterSet::atk,        1.0f, "30.0 ms" },
        { ParameterSet::mix,        0.0f, "0 %" },
        { ParameterSet::freqHi,     1.0f, "20.0 kHz" },
        { ParameterSet::lookahead,  1.0f, "On" },
        { ParameterSet::oversample, 1.0f, "16x" },
    };

    for (const auto& c : cases)
    {
        // A label is tied to its parameter on construction, so each case needs a new one.
        GUISliderLabel shown (parameter (c.parameter));
        shown.updateText (c.value);
        EXPECT_EQ (shown.getText(), c.text) << c.parameter << " at " << c.value;
    }
}

TEST_F (GUISliderLabelTest, FirstTickRendersEvenWithoutAnyChange)
{
    EXPECT_TRUE (tickRenders());
    EXPECT_EQ (label.getText(), "-20.0 dB");
    EXPECT_FALSE (tickRenders()) << "a second tick with nothing changed must leave the text alone";
}

TEST_F (GUISliderLabelTest, RefreshesOnNotificationsAndWhereSliderOrParameterMoved)
{
    struct Change
    {
        const char* what;
        std::function<void()> make;
    };

    const Change changes[] = {
        { "slider notification", [this] { label.sliderValueChanged (&slider); } },
        { "parameter notification", [this] { label.parameterValueChanged (0, 0.3f); } },
        { "gesture notification", [this] { label.parameterGestureChanged (0, true); } },
        { "slider moved quietly", [this] { slider.setValue (0.25, juce::dontSendNotification); } },
        { "parameter moved quietly, slider with it",
          [this]
          {
              parameter().setValue (1.0f);
              slider.setValue (1.0, juce::dontSendNotification);
          } },
    };

    for (const auto& change : changes)
    {
        slider.setValue (parameter().getValue(), juce::dontSendNotification);
        label.setSlider (slider);
        label.timerCallback();
        // Proves that nothing is pending before the change; otherwise a leftover refresh could
        // pass for the effect of the change.
        ASSERT_FALSE (tickRenders());

        change.make();
        EXPECT_TRUE (tickRenders()) << change.what;
        // The text comes from the parameter in every case. Moving just the slider to 0.25 still
        // gives "-20.0 dB", and so does the notification that carries 0.3, since neither touches
        // the parameter.
        EXPECT_EQ (label.getText(), parameter().getText (parameter().getValue(), 16) + " dB") << change.what;
    }
}

TEST_F (GUISliderLabelTest, FollowsItsSliderWhichNotifiesIt)
{
    label.setSlider (slider);
    EXPECT_EQ (label.getText(), "-20.0 dB") << "setSlider shows the slider's value at once";
    label.timerCallback();

    // 0.5 stands for -60 + 0.5 * 60 = -30 dB. Both are moved to the same value, the parameter
    // quietly and the slider with a notification.
    parameter().setValue (0.5f);
    slider.setValue (0.5);  // notifies the label
    EXPECT_TRUE (tickRenders());
    EXPECT_EQ (label.getText(), "-30.0 dB");
}

TEST_F (GUISliderLabelTest, TicksOnlyWhileVisible)
{
    label.setVisible (true);
    EXPECT_TRUE (label.isTimerRunning());
    EXPECT_EQ (label.getTimerInterval(), 16);
    label.setVisible (false);
    EXPECT_FALSE (label.isTimerRunning());
}

TEST_F (GUISliderLabelTest, AsksForAtMostSixteenCharactersOfValueText)
{
    LongTextParameter longText;
    GUISliderLabel shown (longText);
    shown.updateText (0.5f);
    EXPECT_EQ (longText.lastAskedLength, 16);
    // The value text is cut to sixteen characters, then the blank and the unit are added, so the
    // whole is longer than sixteen.
    EXPECT_EQ (shown.getText(), "0123456789012345 u");
}

TEST_F (GUISliderLabelTest, DoubleClickOpensOneEditBoxOverTheLabel)
{
    label.setBounds (0, 0, 90, 24);
    label.setFont (juce::Font (17.0f));

    // The second round finds the box hidden by the first and must still end with a single child,
    // not a second box on top.
    for (int clicks = 0; clicks < 2; ++clicks)
    {
        label.mouseDoubleClick (mouseEventOn (label, {}, 2));
        ASSERT_EQ (label.getNumChildComponents(), 1);
        auto* box = dynamic_cast<juce::TextEditor*> (label.getChildComponent (0));
        ASSERT_NE (box, nullptr);
        EXPECT_TRUE (box->isVisible());
        EXPECT_EQ (box->getBounds(), label.getLocalBounds());
        // The box holds two blanks before the unit where the label shows one.
        EXPECT_EQ (box->getText(), "-20.0  dB");
        // With everything selected, the first key typed replaces the old text.
        EXPECT_EQ (box->getHighlightedRegion(), juce::Range<int> (0, box->getTotalNumChars()));
        EXPECT_EQ (box->getFont().getHeight(), 17.0f);
        box->setVisible (false);
    }
}

TEST_F (GUISliderLabelTest, EitherOfLabelAndSliderMayGoFirst)
{
    {
        GUISliderLabel shortLived (parameter());
        shortLived.setSlider (slider);
    }
    slider.setValue (0.1);  // must notify no label that is gone

    auto shortLivedSlider = std::make_unique<juce::Slider>();
    label.setSlider (*shortLivedSlider);
    shortLivedSlider.reset();
    // The tick after the slider's end must not read the slider; the parameter still supplies the
    // text.
    label.timerCallback();
    EXPECT_EQ (label.getText(), "-20.0 dB");
}
