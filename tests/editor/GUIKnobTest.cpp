/*
 * Checks the painted knob by sampling single pixels at a radius and a clock angle, then its mouse
 * resets, its value text and the meter ring in its rim. Values and meter levels both run clockwise
 * from six o'clock, a full turn for 0 .. 1, so the expected colours follow from the angle alone.
 * The last test compares partly redrawn frames with full drawings, to show that a moving ring can
 * repaint just a stretch of rim without leaving traces.
 */
#include "editor/GUIKnobWithMeter.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/RepaintedScreen.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    const Colour railGrey { 0xff3a3a3a };
    constexpr int knobSize = 200;

    // The pixel at a radius (in unit coordinates) and an angle (0 at twelve
    // o'clock, clockwise) about the knob's centre.
    Colour pixelAt (const Image& image, float unitRadius, float clockAngle)
    {
        // Unit coordinates put the centre at 0.5 and the edge at radius 0.5, scaled by knobSize,
        // so this fits only images of a 200 px knob. Radius 0.405 at nine o'clock gives x = 0.095
        // x 200 = 19 and y = 100.
        const auto x = 0.5f + unitRadius * std::sin (clockAngle);
        const auto y = 0.5f - unitRadius * std::cos (clockAngle);
        return image.getPixelAt ((int) (x * knobSize), (int) (y * knobSize));
    }

    constexpr float twelve = 0.0f, three = MathConstants<float>::halfPi, six = MathConstants<float>::pi,
                    nine = 1.5f * MathConstants<float>::pi;

    struct KnobTest : testing::Test
    {
        AudioProcessorParameter& parameter (ParameterSet::Index index) { return *processor.params[index]; }

        Image paintAt (GUIKnob& knob, double value, const String& pictureName)
        {
            knob.setValue (value, sendNotificationSync);
            const auto image = paintComponent (knob);
            savePicture (image, pictureName);
            return image;
        }

        InstalledLook installed;
        // Outlives the knobs, which are locals of the tests and are built on this processor's
        // parameters.
        VelmoraAudioProcessor processor;
    };
}

TEST_F (KnobTest, BandSweepsClockwiseFromSixAndThePointerFollows)
{
    GUIKnob knob (accentGold, railGrey, parameter (ParameterSet::ratio));
    knob.setSize (knobSize, knobSize);
    const float band = 0.405f;          // between the band's radii 0.36 and 0.45
    const float pointer = 0.25f;        // between the pointer's radii 0.184 and 0.31

    struct Case { double value; bool left, right; float pointerAngle; };
    // Half a turn clockwise from six passes nine and ends at twelve, so value 0.5 fills the left
    // side only. At 1.0 the pointer is back at six, as at 0, and the band alone tells the two
    // apart.
    const Case cases[] = {
        { 0.0, false, false, six },
        { 0.5, true, false, twelve },
        { 1.0, true, true, six },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        const auto image = paintAt (knob, c.value, "knob-value-" + String (c.value, 1));

        EXPECT_TRUE (isNear (pixelAt (image, band, nine), c.left ? accentGold : railGrey, 4));
        EXPECT_TRUE (isNear (pixelAt (image, band, three), c.right ? accentGold : railGrey, 4));
        // 0.1 rad past six is about 1.6 % of the turn, so the band must really start at six and
        // not somewhere later.
        EXPECT_TRUE (isNear (pixelAt (image, band, six + 0.1f), c.value > 0 ? accentGold : railGrey, 4));
        EXPECT_TRUE (isNear (pixelAt (image, pointer, c.pointerAngle), accentGold, 4));
        // Half a turn from the pointer the same radius must be empty: the pointer reaches to one
        // side only.
        EXPECT_TRUE (pixelAt (image, pointer, c.pointerAngle + six).isTransparent());
        EXPECT_TRUE (pixelAt (image, 0.0f, 0.0f).isTransparent());
    }
}

TEST_F (KnobTest, PointerAndBandRadiiFollowTheThicknesses)
{
    GUIKnob knob (accentGold, railGrey, parameter (ParameterSet::knee));
    knob.setSize (knobSize, knobSize);
    knob.setValue (1.0, sendNotificationSync);

    // Rim 0.14: the band ends at 0.45; rim 0.1 (the plain knobs): at 0.4643.
    auto image = paintComponent (knob);
    EXPECT_TRUE (isNear (pixelAt (image, 0.457f, nine), railGrey, 4));
    knob.setRailThickness (0.14f, 0.1f);
    image = paintComponent (knob);
    savePicture (image, "knob-rim-0.1-value-1.0");
    // Radius 0.457 lies between the two band ends, 0.45 and 0.4643, so it changes from rail to
    // band when the rim gets thinner.
    EXPECT_TRUE (isNear (pixelAt (image, 0.457f, nine), accentGold, 4));
    EXPECT_TRUE (isNear (pixelAt (image, 0.472f, nine), railGrey, 4));

    // The pointer runs from 0.184 to 0.31 and is 0.0245 x 200 = 4.9 px thick;
    // its round ends reach half that thickness (0.01225) further.
    EXPECT_TRUE (isNear (pixelAt (image, 0.19f, six), accentGold, 4));
    EXPECT_TRUE (isNear (pixelAt (image, 0.30f, six), accentGold, 4));
    EXPECT_TRUE (pixelAt (image, 0.16f, six).isTransparent());
    EXPECT_TRUE (pixelAt (image, 0.335f, six).isTransparent());
    // y = 150 is radius 0.25, in the middle of the pointer. With 2.45 px on each side of x = 100,
    // column 101 is covered and column 104 is not.
    EXPECT_TRUE (isNear (image.getPixelAt (knobSize / 2 + 1, 150), accentGold, 4));
    EXPECT_TRUE (image.getPixelAt (knobSize / 2 + 4, 150).isTransparent());
}

TEST_F (KnobTest, ThePointersEndsAreRound)
{
    GUIKnob knob (accentGold, railGrey, parameter (ParameterSet::knee));
    knob.setSize (knobSize, knobSize);
    const auto image = paintAt (knob, 1.0, "knob-pointer-ends");

    // The pointer points down from radius 0.184 to 0.31 and is 4.9 px thick:
    // a round end reaches 2.45 px beyond each square end; 1.5 px is inside it.
    const auto beyond = 1.5f / (float) knobSize;
    // The sample lies 1.5 px past the square end, where a pointer cut off straight would paint
    // nothing. Antialiasing can thin the colour near the curve, which the tolerance of 40 allows
    // for.
    EXPECT_TRUE (isNear (pixelAt (image, 0.31f + beyond, six), accentGold, 40)) << "outer end";
    EXPECT_TRUE (isNear (pixelAt (image, 0.184f - beyond, six), accentGold, 40)) << "inner end";
}

TEST_F (KnobTest, DoubleClickOrAltClickReturnsToTheParameterDefault)
{
    auto& thresh = parameter (ParameterSet::thresh);
    GUIKnob knob (accentGold, railGrey, thresh);
    knob.setSize (knobSize, knobSize);
    knob.setVisible (true);
    const Point<float> centre (100.0f, 100.0f);

    // Starting from both ends and from a value in between shows that the reset does not depend on
    // where the knob was.
    for (const double start : { 0.0, 1.0, 0.123 })
    {
        knob.setValue (start, sendNotificationSync);
        knob.mouseDown (mouseEventAt (knob, centre));
        knob.mouseUp (mouseEventAt (knob, centre));
        knob.mouseDown (mouseEventAt (knob, centre, 2));
        knob.mouseDoubleClick (mouseEventAt (knob, centre, 2));
        knob.mouseUp (mouseEventAt (knob, centre, 2));
        EXPECT_FLOAT_EQ ((float) knob.getValue(), thresh.getDefaultValue());

        knob.setValue (start, sendNotificationSync);
        // Alt is held for the press but not for the release, so the reset may not rely on the
        // modifier still being down at the end.
        knob.mouseDown (mouseEventAt (knob, centre, 1, ModifierKeys (ModifierKeys::leftButtonModifier | ModifierKeys::altModifier)));
        knob.mouseUp (mouseEventAt (knob, centre));
        EXPECT_FLOAT_EQ ((float) knob.getValue(), thresh.getDefaultValue());
    }

    // A plain press and release changes nothing.
    knob.setValue (0.77, sendNotificationSync);
    knob.mouseDown (mouseEventAt (knob, centre));
    knob.mouseUp (mouseEventAt (knob, centre));
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.77);
}

TEST_F (KnobTest, ValueTextIsTheParameterTextWithTheSuffix)
{
    auto& thresh = parameter (ParameterSet::thresh);
    GUIKnob withText (accentGold, railGrey, thresh), without (accentGold, railGrey, thresh);

    for (auto* knob : { &withText, &without })
    {
        knob->setSize (knobSize, knobSize);
        // Value 0.5 turns the pointer to twelve o'clock, where it covers y = 38 .. 63. That keeps
        // its gold out of the area counted below, which starts at y = 85.
        knob->setValue (0.5, sendNotificationSync);
    }

    withText.showValueText = true;
    withText.valueSuffix = " dB";
    const auto image = paintComponent (withText);
    savePicture (image, "knob-value-text-0.5");

    // The text is drawn in the empty centre; without it the centre stays empty.
    const Rectangle<int> centre (60, 85, 80, 30);
    EXPECT_GT (countPixelsNear (image, centre, accentGold, 40), 20);
    EXPECT_EQ (countPixelsNear (paintComponent (without), centre, accentGold, 40), 0);
    // If the parameter's text were empty, the gold counted above could come from the suffix alone.
    EXPECT_TRUE (thresh.getText (0.5f, 0).isNotEmpty());
}

TEST_F (KnobTest, MeterRingCoversItsLevelInTheOuterRim)
{
    GUIKnobWithMeter knob (accentGold, railGrey, parameter (ParameterSet::thresh));
    EXPECT_EQ (knob.meterColour, Colour (0x80b09055));
    knob.setSize (knobSize, knobSize);
    knob.setValue (0.0, sendNotificationSync);

    // Not shown before the ring was built.
    EXPECT_FALSE (knob.meterReady);
    const auto blank = paintComponent (knob);
    const auto rim = 0.485f;   // between 0.47 and 0.5
    // The meter colour has alpha 0x80, so the shade of the ring depends on the rail beneath it.
    // The cases therefore ask whether a pixel differs from this one, taken without a ring, and not
    // whether it has a fixed colour.
    const auto railOnly = pixelAt (blank, rim, nine);

    // Becoming visible is what makes the ring ready; it starts out empty.
    knob.setVisible (true);
    EXPECT_TRUE (knob.meterReady);
    EXPECT_EQ (knob.meterLevel, 0.0f);

    struct Case { float level; bool atSevenThirty, pastNine, atThree; };
    // Level 0.25 ends at nine o'clock, so the sample 0.05 rad past nine stays dark until 0.5,
    // which ends at twelve. Three o'clock needs more than 0.75.
    const Case cases[] = {
        { 0.0f, false, false, false },
        { 0.25f, true, false, false },
        { 0.5f, true, true, false },
        { 1.0f, true, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.level);
        knob.setMeterLevel (c.level);
        const auto image = paintComponent (knob);
        savePicture (image, "knob-with-meter-level-" + String (c.level, 2));

        EXPECT_EQ (pixelAt (image, rim, six + 0.75f) != railOnly, c.atSevenThirty);
        EXPECT_EQ (pixelAt (image, rim, nine + 0.05f) != railOnly, c.pastNine);
        EXPECT_EQ (pixelAt (image, rim, three) != railOnly, c.atThree);
        // The value band below the ring is untouched (value 0: no band).
        EXPECT_TRUE (isNear (pixelAt (image, 0.44f, nine), railGrey, 4));
    }

    // A new size or showing the knob again clears the ring.
    knob.setMeterLevel (0.8f);
    // The level falls back to 0 with the new size, so a caller has to set it again after resizing.
    knob.setSize (180, 180);
    EXPECT_EQ (knob.meterLevel, 0.0f);
}

TEST_F (KnobTest, AMovingRingRedrawsOnlyItsStretchOfRimAndLeavesWhatAFullDrawingShows)
{
    GUIKnobWithMeter knob (accentGold, railGrey, parameter (ParameterSet::thresh));
    knob.setSize (knobSize, knobSize);
    knob.setValue (0.3, sendNotificationSync);
    knob.setVisible (true);
    RepaintedScreen screen (knob);
    // Draws what the set-up left pending, so that the areas found in the loop come from
    // setMeterLevel() alone.
    screen.drawFrame();

    // Rises and falls, short and long, across six o'clock and back to empty.
    const float levels[] = { 0.05f, 0.3f, 0.27f, 0.9f, 1.0f, 0.6f, 0.0f, 0.5f, 0.49f };
    const auto centre = knob.getLocalBounds().withSizeKeepingCentre (knobSize / 2, knobSize / 2);

    for (const auto level : levels)
    {
        SCOPED_TRACE (level);
        knob.setMeterLevel (level);

        EXPECT_FALSE (screen.pendingAreas().isEmpty());
        // The value label sits over the knob's centre: the rim's pieces stay clear of it.
        EXPECT_FALSE (screen.pendingAreas().intersects (centre.reduced (knobSize / 10)));

        screen.drawFrame();
        // Zero differing pixels means that a falling level also wiped the old end of the ring, and
        // that neighbouring pieces left no seams.
        EXPECT_EQ (screen.pixelsDifferingFromFullDrawing(), 0);
    }

    savePicture (screen.picture(), "knob-with-meter-after-redrawn-stretches");

    // The same level again asks for nothing.
    knob.setMeterLevel (0.49f);
    EXPECT_TRUE (screen.pendingAreas().isEmpty());
}
