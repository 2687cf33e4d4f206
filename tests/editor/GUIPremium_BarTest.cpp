/*
 * Checks the saturation and hicut bars through the panel that owns them: how they paint their
 * value, how they reset and how they take a click. A test sets a parameter or sends the bar a
 * mouse event, then reads the picture, the parameter or the undo history. settle() comes between a
 * parameter change and any look at the bar, because the control follows its parameter with a
 * delay. The history is shared by all cases of a test, so each case closes its own starting step.
 */
#include "editor/GUIPremium_Bar.h"
#include "editor/GUIUndoRedo.h"
#include "tests/editor/PanelFixture.h"

#include <gtest/gtest.h>

namespace
{
struct Bars : testing::Test, PanelFixture
{

    // How much of the bar's own colour shows at a point, 0 (dark background) to 1.
    static float barShare (const juce::Image& picture, juce::Colour barColour, int x)
    {
        // Only the red channel is compared, so barColour must differ from the background in red or
        // the division is by zero. A pixel whose red lies halfway between the two gives 0.5.
        const auto pixel = picture.getPixelAt (x, picture.getHeight() / 2);
        const auto background = juce::Colour (0xff1b1b1b);
        return (pixel.getFloatRed() - background.getFloatRed()) / (barColour.getFloatRed() - background.getFloatRed());
    }
};
} // namespace

TEST_F (Bars, FillFromTheLeftForSaturationAndToTheRightForHicut)
{
    struct Case { GUIPremium_Bar* bar; ParameterSet::Index index; bool fillsLeft; };
    const Case cases[] { { &panel.saturation, ParameterSet::saturation, true },
                         { &panel.hicut, ParameterSet::hicut, false } };

    for (const auto& c : cases)
    {
        parameter (c.index).setValueNotifyingHost (0.5f);
        settle();
        const auto picture = c.bar->createComponentSnapshot (c.bar->getLocalBounds());
        const auto w = c.bar->getWidth();
        // The fill is expected at about half strength, 0.502, while the handle shows the full
        // colour; that tells the two apart in the picture.
        const auto filledShare = 128.0f / 255.0f;
        EXPECT_NEAR (barShare (picture, c.bar->barColour, w / 4), c.fillsLeft ? filledShare : 0.0f, 0.02f);
        EXPECT_NEAR (barShare (picture, c.bar->barColour, 3 * w / 4), c.fillsLeft ? 0.0f : filledShare, 0.02f);
        EXPECT_NEAR (barShare (picture, c.bar->barColour, w / 2), 1.0f, 0.02f) << "the handle, in the middle";
    }
}

TEST_F (Bars, ADoubleClickOrAltClickReturnsToTheRestingValueAsOneUndoStep)
{
    struct Case { GUIPremium_Bar* bar; ParameterSet::Index index; float restingValue; };
    const Case cases[] { { &panel.saturation, ParameterSet::saturation, 0.0f }, { &panel.hicut, ParameterSet::hicut, 1.0f } };

    for (const auto& c : cases)
    {
        for (auto altClick : { false, true })
        {
            parameter (c.index).setValueNotifyingHost (0.4f);
            // Closes the change to 0.4 as a step of its own. Without it the undo below could reach
            // past 0.4 instead of taking back just the reset.
            undoHistory().sliderDragEnded (nullptr);
            settle();

            const auto centre = c.bar->getLocalBounds().getCentre().toFloat();
            if (altClick)
            {
                const auto mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
                c.bar->mouseDown (eventOn (*c.bar, centre, centre, 1, mods));
                c.bar->mouseUp (eventOn (*c.bar, centre, centre, 1, mods));
            }
            else
            {
                c.bar->mouseDoubleClick (eventOn (*c.bar, centre, centre, 2));
            }

            EXPECT_FLOAT_EQ (parameter (c.index).getValue(), c.restingValue) << (altClick ? "alt-click" : "double click");
            settle();
            undoHistory().undo();
            EXPECT_FLOAT_EQ (parameter (c.index).getValue(), 0.4f);
        }
    }
}

TEST_F (Bars, AClickPutsTheHandleUnderTheMouse)
{
    auto& bar = panel.saturation;
    // The ends 0 and 1 press on the very border of the bar, where the value must still come out
    // near the end of the range.
    for (auto share : { 0.0f, 0.25f, 0.8f, 1.0f })
    {
        const juce::Point<float> at (share * (float) bar.getWidth(), 10.0f);
        bar.mouseDown (eventOn (bar, at));
        bar.mouseUp (eventOn (bar, at));
        // JUCE's linear slider keeps its ends a thumb's radius inside the bounds.
        EXPECT_NEAR (parameter (ParameterSet::saturation).getValue(), share, 0.06f) << share;
    }
}
