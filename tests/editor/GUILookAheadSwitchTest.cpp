/*
 * Checks how the lookahead switch draws its two states and how the box around it lays out a title,
 * the switch and a value label. One fixture paints a bare 60 by 32 switch and reads single pixels;
 * the other puts a switch into a box built on the processor's lookahead parameter and compares
 * bounds, fonts and counts of gold pixels. Under a different look the switch is expected to paint
 * nothing and the box to leave its switch where it is.
 */
#include "editor/GUILookAheadSwitch.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "tests/editor/ComponentPictures.h"
#include "tests/editor/EditorLook.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    struct SwitchFixture : testing::Test
    {
        EditorLook editorLook;  // corner size 3.265, so r = 6.04
        GUILookAheadSwitch lookAheadSwitch;

        SwitchFixture()
        {
            lookAheadSwitch.setLookAndFeel (&editorLook.look);
            lookAheadSwitch.setSize (60, 32);
        }

        // The look is taken off while both members are still alive, because a JUCE look-and-feel
        // must not be destroyed while a component still uses it.
        ~SwitchFixture() override { lookAheadSwitch.setLookAndFeel (nullptr); }

        const CustomLookAndFeel& look() const { return editorLook.look; }
        float r() const { return look().cornerSize * 1.85f; }
        // At 60 wide this is 27 - 6.04 = 20.96, so the knob spans about 3.02 to 23.98 when off and
        // 39.04 to 60 when on.
        float knobWidth() const { return 0.45f * 60.0f - r(); }
    };

    // Allows two levels of difference per channel, alpha included. JUCE keeps ARGB pixels
    // premultiplied, so a translucent colour read back can differ slightly from the one drawn.
    bool near (juce::Colour actual, juce::Colour expected)
    {
        const auto close = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 2; };
        return close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
            && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue());
    }
}

TEST_F (SwitchFixture, OffShowsTheKnobLeftOnTheDarkTrackWithoutOutline)
{
    const auto image = ComponentPictures::paint (lookAheadSwitch);
    const auto knobRight = r() / 2.0f + knobWidth();
    const int mid = 16;

    EXPECT_EQ (image.getPixelAt ((int) (r() / 2.0f + knobWidth() / 2.0f), mid), look().accentColour);
    // Pixel 26: knobRight is 23.98 and is cut to 23 before the 3 is added, which clears the knob's
    // edge.
    EXPECT_EQ (image.getPixelAt ((int) knobRight + 3, mid), look().backgroundColour);
    EXPECT_EQ (image.getPixelAt (52, mid), look().backgroundColour);
    // Nothing lies outside the track.
    EXPECT_EQ (ComponentPictures::maxAlpha (image, { 0, 0, 60, 2 }), 0);
    EXPECT_EQ (ComponentPictures::maxAlpha (image, { 58, 0, 2, 32 }), 0);

    ComponentPictures::write (lookAheadSwitch, "lookahead-switch-off", look().panelColour);
}

TEST_F (SwitchFixture, OnMovesTheKnobToTheRightEdgeWithAThinOutline)
{
    lookAheadSwitch.setValue (1.0);
    const auto image = ComponentPictures::paint (lookAheadSwitch);
    const auto knobLeft = 60.0f - knobWidth();
    const int mid = 16;

    // The knob reaches the component's right edge, past the track's end.
    EXPECT_TRUE (near (image.getPixelAt (59, mid), look().accentColour));
    EXPECT_EQ (image.getPixelAt ((int) (knobLeft + knobWidth() / 2.0f), mid), look().accentColour);

    const auto track = look().accentColour.withAlpha ((juce::uint8) 0xa6);
    // Pixel 8 lies under the knob in the off state, so finding the translucent track here also
    // shows that the knob has left.
    EXPECT_TRUE (near (image.getPixelAt (8, mid), track)) << image.getPixelAt (8, mid).toDisplayString (true);

    // The outline runs one pixel left of the knob, darkening the track there.
    const auto outline = image.getPixelAt ((int) (knobLeft - 1.0f), mid);
    EXPECT_FALSE (near (outline, track)) << outline.toDisplayString (true);
    // getBrightness() leaves alpha out, so the outline has to darken the colour itself; a change
    // in opacity alone would not pass.
    EXPECT_LT (outline.getBrightness(), track.getBrightness());

    ComponentPictures::write (lookAheadSwitch, "lookahead-switch-on", look().panelColour);
}

TEST_F (SwitchFixture, UnderAnotherLookNothingIsDrawn)
{
    lookAheadSwitch.setLookAndFeel (nullptr);
    EXPECT_EQ (ComponentPictures::maxAlpha (ComponentPictures::paint (lookAheadSwitch), { 0, 0, 60, 32 }), 0);
}

//==============================================================================
namespace
{
    struct BoxFixture : testing::Test
    {
        EditorLook editorLook;
        VelmoraAudioProcessor processor;
        GUILookAheadSwitch lookAheadSwitch;
        // Declared last so that it is destroyed first: it points at the switch and is built on a
        // parameter of the processor.
        GUILookAheadBox box { *processor.params[ParameterSet::lookahead] };

        BoxFixture()
        {
            box.setLookAndFeel (&editorLook.look);
            box.addAndMakeVisible (lookAheadSwitch);
            box.lookAheadSwitch = &lookAheadSwitch;
            box.titleLabel.setText ("Lookahead", juce::dontSendNotification);
            box.titleLabel.setJustificationType (juce::Justification::centred);
            box.titleLabel.setColour (juce::Label::textColourId, editorLook.look.accentColour);
            box.valueLabel.setJustificationType (juce::Justification::centred);
            box.valueLabel.setColour (juce::Label::textColourId, editorLook.look.accentColour);
            box.valueLabel.setInterceptsMouseClicks (false, false);
            box.valueLabel.setSlider (lookAheadSwitch);
        }

        ~BoxFixture() override { box.setLookAndFeel (nullptr); }
    };
}

TEST_F (BoxFixture, LaysItsChildrenOutOnTheGridOfItsSize)
{
    struct Case { int w, h; juce::Rectangle<int> title, switchArea, value; };
    // The second size is the first doubled, and so are its rectangles. 81 by 94 does not scale
    // evenly and so exercises rounding: the title's top is 36/126 of the height, 26.86 there, and
    // 27 is expected.
    const Case cases[] {
        { 109, 126, { 0, 36, 109, 19 }, { 14, 66, 47, 32 }, { 62, 67, 43, 29 } },
        { 218, 252, { 0, 72, 218, 38 }, { 28, 132, 94, 64 }, { 124, 134, 86, 58 } },
        { 81, 94, { 0, 27, 81, 14 }, { 10, 49, 35, 24 }, { 46, 50, 32, 22 } },
    };

    for (const auto& c : cases)
    {
        box.setSize (c.w, c.h);
        EXPECT_EQ (box.titleLabel.getBounds(), c.title) << c.w;
        EXPECT_EQ (lookAheadSwitch.getBounds(), c.switchArea) << c.w;
        EXPECT_EQ (box.valueLabel.getBounds(), c.value) << c.w;
    }

    const auto fontBase = editorLook.look.scaledWidth * 1.02f;
    EXPECT_FLOAT_EQ (box.titleLabel.getFont().getHeight(), fontBase / 40.0f);
    EXPECT_FLOAT_EQ (box.valueLabel.getFont().getHeight(), fontBase / 36.0f);
}

TEST_F (BoxFixture, UnderAnotherLookKeepsItsChildrenWhereTheyAre)
{
    box.setLookAndFeel (nullptr);
    lookAheadSwitch.setBounds (1, 2, 3, 4);
    box.setSize (109, 126);
    EXPECT_EQ (lookAheadSwitch.getBounds(), juce::Rectangle<int> (1, 2, 3, 4));

    box.lookAheadSwitch = nullptr;
    box.setLookAndFeel (&editorLook.look);
    // The size has to differ from the 109 by 126 set above, or no new layout would run and the
    // null pointer would go untested.
    box.setSize (218, 252);
    EXPECT_EQ (lookAheadSwitch.getBounds(), juce::Rectangle<int> (1, 2, 3, 4));
}

TEST_F (BoxFixture, PicturesOfTheBoxOffAndOn)
{
    box.setSize (109, 126);
    const auto gold = editorLook.look.accentColour;

    for (const auto on : { false, true })
    {
        lookAheadSwitch.setValue (on ? 1.0 : 0.0);
        box.valueLabel.updateText ((float) lookAheadSwitch.getValue());
        ComponentPictures::write (box, on ? "lookahead-box-on" : "lookahead-box-off", editorLook.look.panelColour, 3.0f);

        // The caption and the value in gold, the switch's knob at the side it stands for.
        const auto image = ComponentPictures::paint (box);
        const auto goldIn = [&] (juce::Rectangle<int> area) { return countPixelsNear (image, area, gold, 8); };
        EXPECT_GT (goldIn (box.titleLabel.getBounds()), 0) << on;
        EXPECT_GT (goldIn (box.valueLabel.getBounds()), 0) << on;
        const auto track = lookAheadSwitch.getBounds();
        // For the 47 by 32 switch this is a strip 11 wide and 12 high: 47 / 4 gives 11, and 32 / 3
        // = 10 is cut from both top and bottom.
        const auto leftEnd = track.withWidth (track.getWidth() / 4).reduced (0, track.getHeight() / 3);
        const auto rightEnd = leftEnd.withX (track.getRight() - leftEnd.getWidth());
        // The knob counts as present when there is more gold than one row of the strip, 11 pixels,
        // so a few stray gold pixels at the other end do not matter.
        EXPECT_EQ (goldIn (leftEnd) > leftEnd.getWidth(), ! on) << on;
        EXPECT_EQ (goldIn (rightEnd) > rightEnd.getWidth(), on) << on;
    }
}
