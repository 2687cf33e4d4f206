/*
 * Checks the popup that shows a control's parameter as text and lets the user type a new value,
 * using hand-made mouse events and no real window. A test registers a control with add, passes
 * mouseEnter an event made on that control, and then reads the popup's bounds and its text box.
 * For typing, a double click on the popup enables the box and textEditorReturnKeyPressed sends the
 * text to the parameter. The tests run no message loop, so timer state is read before a tick can
 * change it.
 */
#include "editor/CustomLookAndFeel.h"
#include "editor/GUIPopupTextbox.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "BuiltMouseEvent.h"
#include "LongTextParameter.h"
#include "ParameterCallLog.h"

#include <gtest/gtest.h>

namespace
{
// An editor-like parent away from the origin, a control inside a panel inside
// it, and the popup as the parent's child, as the editor sets them up.
class GUIPopupTextEditorTest : public testing::Test
{
protected:
    GUIPopupTextEditorTest()
    {
        // Set directly, so the scale is exactly 774.2 / 600 and the expected bounds have fractions
        // that show how the popup rounds.
        look.scaledWidth = 774.2f;  // a 700 pixel wide editor
        editor.setBounds (37, 53, 700, 500);
        panel.setBounds (20, 30, 400, 300);
        control.setBounds (101, 61, 51, 33);
        editor.addAndMakeVisible (panel);
        panel.addAndMakeVisible (control);
        popup.hideBelowMs = 300;
        popup.maxHoverTimeMs = 600;
        editor.addChildComponent (popup);
    }

    juce::AudioProcessorParameter& parameter (ParameterSet::Index index = ParameterSet::output)
    {
        return *processor.params[index];
    }

    // Relies on the text box being the popup's first child; with another child first the cast
    // would give null.
    juce::TextEditor& textBox() { return *dynamic_cast<juce::TextEditor*> (popup.getChildComponent (0)); }

    VelmoraAudioProcessor processor;
    CustomLookAndFeel look { juce::Colour (0xff1b1b1b), juce::Colour (0xffbfa575), juce::Colour (0xff252526) };
    juce::Component editor, panel, control;
    // Declared last so that it is destroyed first, while the look, the controls and the processor
    // whose addresses it was given still exist.
    GUIPopupTextEditor popup { &look };
};
}

TEST_F (GUIPopupTextEditorTest, SitsOnTheChosenSideOfItsControl)
{
    // In the editor the control spans x 121 .. 172 and y 91 .. 124; its centre,
    // in whole pixels, is (146, 107). The popup is 60 x 20 at a scaledWidth of
    // 600, so 77.42 x 25.806667 here.
    struct Side
    {
        int placement;
        juce::Rectangle<int> bounds;
    };

    const Side sides[] = {
        { 0, { 107, 65, 77, 26 } },   // above: bottom edge on the control's top
        { 1, { 107, 124, 77, 26 } },  // below: top edge on the control's bottom
        { 2, { 44, 94, 77, 26 } },    // left: right edge on the control's left
        { 3, { 172, 94, 77, 26 } },   // right: left edge on the control's right
        { 4, { 107, 94, 77, 26 } },   // any other value: centred on the control
        { -1, { 107, 94, 77, 26 } },
    };

    for (const auto& side : sides)
    {
        // A fresh popup for each row, since a popup keeps the first record of a control and a
        // second add with another placement would change nothing.
        GUIPopupTextEditor sidePopup { &look };
        editor.addChildComponent (sidePopup);
        sidePopup.add (&control, &parameter(), side.placement, { 60.0f, 20.0f }, {});
        sidePopup.mouseEnter (mouseEventOn (control));
        // On the left, for example, x is 121 - 77.42 = 43.58, which rounds to 44, and y is 107 -
        // 12.90 = 94.10, which rounds to 94.
        EXPECT_EQ (sidePopup.getBounds(), side.bounds) << "placement " << side.placement;
        EXPECT_TRUE (sidePopup.isVisible());
    }
}

TEST_F (GUIPopupTextEditorTest, AddsTheOffsetOfItsRecordBeforeRounding)
{
    GUIPopupTextEditor::Info* seen = nullptr;
    popup.add (&control, &parameter(), 3, { 60.0f, 20.0f },
               [&seen] (GUIPopupTextEditor::Info* info)
               {
                   seen = info;
                   return juce::Point<float> (0.4f, -10.6f);
               });
    popup.mouseEnter (mouseEventOn (control));

    ASSERT_NE (seen, nullptr);
    EXPECT_EQ (seen->parameter, &parameter());
    EXPECT_EQ (seen->placement, 3);
    // Unrounded: x 172 + 0.4, y 107 - 12.903333 - 10.6.
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (172, 83, 77, 26));
}

TEST_F (GUIPopupTextEditorTest, KeepsTheFirstRecordOfAControl)
{
    popup.add (&control, &parameter(), 0, { 60.0f, 20.0f }, {});
    // Were this record used, the popup would sit below the control at twice the size and show the
    // mix.
    popup.add (&control, &parameter (ParameterSet::mix), 1, { 120.0f, 40.0f }, {});
    popup.mouseEnter (mouseEventOn (control));

    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (107, 65, 77, 26));
    EXPECT_EQ (textBox().getText(), "0.0 dB") << "value and unit without a blank, of the first record's parameter";
}

TEST_F (GUIPopupTextEditorTest, IgnoresControlsItDoesNotKnow)
{
    juce::Component stranger;
    popup.mouseEnter (mouseEventOn (stranger));
    popup.mouseEnter (mouseEventOn (popup));
    EXPECT_FALSE (popup.isVisible());
}

TEST_F (GUIPopupTextEditorTest, DoubleClickOnThePopupItselfStartsTyping)
{
    popup.add (&control, &parameter(), 0, { 60.0f, 20.0f }, {});
    popup.mouseEnter (mouseEventOn (control));
    EXPECT_FALSE (textBox().isEnabled());

    popup.mouseDoubleClick (mouseEventOn (control));
    EXPECT_FALSE (textBox().isEnabled()) << "a double click heard as the control's listener is not for the popup";

    popup.mouseDoubleClick (mouseEventOn (popup));
    EXPECT_TRUE (textBox().isEnabled());
    EXPECT_EQ (textBox().getHighlightedRegion(), juce::Range<int> (0, textBox().getTotalNumChars()));
}

TEST_F (GUIPopupTextEditorTest, ReturnAppliesTheTextUnchangedAsOneGesture)
{
    // Logging starts before the hover, so the exact list below also shows that opening the popup
    // and its box changes no parameter.
    ParameterCallLog log { processor };
    popup.add (&control, &parameter(), 0, { 60.0f, 20.0f }, {});
    popup.mouseEnter (mouseEventOn (control));
    popup.mouseDoubleClick (mouseEventOn (popup));

    // With 0 dB at 10/30 and each dB worth 1/30, 1 dB becomes 11/30 in the parameter's 0 to 1
    // range.
    textBox().setText ("1\n5", false);
    popup.textEditorReturnKeyPressed (textBox());

    // "1\n5" reads as 1 dB: the popup removes no line breaks.
    EXPECT_EQ (log.calls, (std::vector<ParameterCallLog::Call> {
                              { ParameterCallLog::gestureBegin, ParameterSet::output, 0.0f },
                              { ParameterCallLog::valueChanged, ParameterSet::output, 11.0f / 30.0f },
                              { ParameterCallLog::gestureEnd, ParameterSet::output, 0.0f } }));
    EXPECT_FALSE (textBox().isEnabled());
    EXPECT_EQ (textBox().getText(), "1.0 dB");
    // Exactly 2000, since the running timer has had no chance to tick.
    EXPECT_EQ (popup.getHoverTimeMs(), 2000.0f);
    EXPECT_TRUE (popup.isTimerRunning());
}

TEST_F (GUIPopupTextEditorTest, AsksForAtMostThirtyTwoCharactersOfValueText)
{
    LongTextParameter longText;
    popup.add (&control, &longText, 0, { 60.0f, 20.0f }, {});
    popup.mouseEnter (mouseEventOn (control));
    EXPECT_EQ (longText.lastAskedLength, 32);
    // The limit covers the value alone: 32 digits, then the unit u, which makes 33 characters.
    EXPECT_EQ (textBox().getText(), "01234567890123456789012345678901u");
}

TEST_F (GUIPopupTextEditorTest, TextFillsTwoThirdsOfTheBoxHeight)
{
    popup.add (&control, &parameter(), 0, { 60.0f, 20.0f }, {});
    popup.mouseEnter (mouseEventOn (control));
    EXPECT_EQ (textBox().getBounds(), popup.getLocalBounds());
    // The font follows the popup's rounded height: 26 gives about 17.33, while the unrounded 25.81
    // would give 17.20.
    EXPECT_FLOAT_EQ (textBox().getFont().getHeight(), 26.0f * 0.666666f);
}
