/*
 * Drives the value label and its edit box without a window, by calling their mouse and key
 * handlers directly, and checks what reaches the parameter. The fixture opens the box with a
 * double click; the tests then set its text, press a key, and compare the logged host calls, the
 * box's visibility and the label. The last test builds a box of its own around a parameter with a
 * very long text.
 */
#include "editor/GUISliderLabel.h"
#include "editor/TextSliderEditBox.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "BuiltMouseEvent.h"
#include "LongTextParameter.h"
#include "ParameterCallLog.h"

#include <gtest/gtest.h>

namespace
{
class TextSliderEditBoxTest : public testing::Test
{
protected:
    TextSliderEditBoxTest()
    {
        label.setBounds (0, 0, 100, 24);
        label.setSlider (slider);
        label.mouseDoubleClick (mouseEventOn (label, {}, 2));
        box = dynamic_cast<TextSliderEditBox*> (label.getChildComponent (0));
    }

    juce::AudioProcessorParameter& parameter() { return *processor.params[ParameterSet::thresh]; }

    // Declared before the label and the log because both are built from it; they are also
    // destroyed before it.
    VelmoraAudioProcessor processor;
    juce::Slider slider;
    GUISliderLabel label { parameter() };
    TextSliderEditBox* box = nullptr;
    ParameterCallLog log { processor };
};
}

TEST_F (TextSliderEditBoxTest, ReturnAppliesTheTypedTextAsOneGesture)
{
    struct Typed
    {
        const char* text;
        float expected;  // normalised
    };

    // The range runs from -60 to 0 dB, so -12.5 dB lies 47.5 dB above the bottom: 47.5 / 60, about
    // 0.79.
    const Typed cases[] = {
        { "-12.5", 47.5f / 60.0f },
        { "-12.5 dB", 47.5f / 60.0f },
        { "-1\n2.5\n", 47.5f / 60.0f },  // line breaks are dropped, not read as an end
        { "-60", 0.0f },
        { "-75", 0.0f },                 // the parameter keeps it in range
        { "no number", 1.0f },           // reads as 0 dB, still one gesture
        { "nan", 0.5f },                 // JUCE reads it as NaN: the value stays
    };

    for (const auto& c : cases)
    {
        // Every case starts from 0.5, which is also what "nan" must leave behind. Clearing the log
        // afterwards drops the call this line causes.
        parameter().setValueNotifyingHost (0.5f);
        log.clear();
        // The previous case's Return hid the box. Showing it fills in the current value, so the
        // typed text has to be set afterwards.
        box->setVisible (true);
        box->setText (c.text, false);

        box->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        log.waitForCalls (3);

        EXPECT_EQ (log.calls, (std::vector<ParameterCallLog::Call> {
                                  { ParameterCallLog::gestureBegin, ParameterSet::thresh, 0.0f },
                                  { ParameterCallLog::valueChanged, ParameterSet::thresh, c.expected },
                                  { ParameterCallLog::gestureEnd, ParameterSet::thresh, 0.0f } }))
            << c.text;
        EXPECT_FALSE (box->isVisible()) << c.text;
        EXPECT_EQ (label.getText(), TextSliderEditBox::valueText (parameter(), c.expected, 16) + " dB")
            << "the label shows the typed value at once: " << c.text;
    }
}

TEST_F (TextSliderEditBoxTest, EscapeHidesAndDropsTheText)
{
    box->setText ("-3", false);
    box->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    log.waitFor ([this] { return ! box->isVisible(); });

    EXPECT_FALSE (box->isVisible());
    EXPECT_TRUE (log.calls.empty());
    // The parameter still has its initial value, -20 dB, or 40 / 60.
    EXPECT_FLOAT_EQ (parameter().getValue(), 40.0f / 60.0f);
}

TEST_F (TextSliderEditBoxTest, ShowsValueAndUnitAllSelectedEachTimeItOpens)
{
    box->setText ("typed before", false);
    box->setVisible (false);
    parameter().setValueNotifyingHost (0.25f);

    label.mouseDoubleClick (mouseEventOn (label, {}, 2));
    // 0.25 of the 60 dB range is 15 dB above -60, hence -45. The text left from before must be
    // gone.
    EXPECT_EQ (box->getText(), "-45.0  dB");
    EXPECT_EQ (box->getHighlightedRegion(), juce::Range<int> (0, box->getTotalNumChars()));
}

TEST_F (TextSliderEditBoxTest, AsksForAtMostThirtyTwoCharactersOfValueText)
{
    LongTextParameter longText;
    juce::Component parent;
    parent.setSize (50, 20);
    TextSliderEditBox longBox (&longText);
    parent.addChildComponent (longBox);

    longBox.setVisible (true);
    EXPECT_EQ (longText.lastAskedLength, 32);
    // The limit covers the value text alone: 32 digits, then the unit is added, 34 characters in
    // all.
    EXPECT_EQ (longBox.getText(), "01234567890123456789012345678901 u");
}
