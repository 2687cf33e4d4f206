/*
 * Drives a fader by calling its mouse handlers directly and checks the slider's value, the
 * gestures its listeners hear and the painted pixels. The fixture holds one 60 x 300 fader with
 * the slider on the left half and a labelled scale beside it. Painting refreshes the thumb's hit
 * area, so the helpers that change the size or the value paint before a test presses anything. The
 * drag tests rest on one rule: the value moves by the distance over the travel, which is the
 * height less the thumb's, here 300 - 60 / 2.25 = 273.33 px.
 */
#include "editor/GUIFader.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    const Colour thumbDark { 0xff1b1b1b };
    const Colour unlit { 0xff595959 };

    // Shows the thumb's hit area, which the fader keeps to itself.
    struct Fader : GUIFader
    {
        using GUIFader::GUIFader;
        using GUIFader::thumbArea;
    };

    struct GestureCounter : Slider::Listener
    {
        void sliderValueChanged (Slider*) override {}
        void sliderDragStarted (Slider*) override { ++started; }
        void sliderDragEnded (Slider*) override { ++ended; }
        int started = 0, ended = 0;
    };

    struct FaderTest : testing::Test
    {
        FaderTest() { place (60, 300); }

        void place (int w, int h)
        {
            fader.setSize (w, h);
            paintComponent (fader);   // refreshes the thumb's hit area
        }

        void setValue (double v)
        {
            // Sent synchronously, so whatever listens to the slider has run before the paint below
            // places the thumb.
            fader.slider.setValue (v, sendNotificationSync);
            paintComponent (fader);
        }

        float thumbCentreY() const { return fader.thumbArea.getCentreY(); }

        // The handlers are called without a window's hit testing, so the fader itself has to judge
        // from the position whether a press counts.
        void press (Point<float> p, int clicks = 1) { fader.mouseDown (mouseEventAt (fader, p, clicks)); }
        void drag (Point<float> p) { fader.mouseDrag (mouseEventAt (fader, p)); }
        void release (Point<float> p) { fader.mouseUp (mouseEventAt (fader, p)); }
        // Plays the whole sequence of a real double click: the second press carries a click count
        // of 2 and comes before mouseDoubleClick(), and its release comes last. A handler that
        // starts a gesture on either press therefore gets the chance to end it.
        void doubleClick (Point<float> p)
        {
            press (p);
            release (p);
            press (p, 2);
            fader.mouseDoubleClick (mouseEventAt (fader, p, 2));
            release (p);
        }

        // Declared before the fader, so the look is there when the fader is built and goes only
        // after the fader is destroyed.
        InstalledLook installed;
        Fader fader { accentGold, thumbDark, { -10, 20 }, false };
    };
}

TEST_F (FaderTest, SliderTakesOneHalfAndNeverTheClicks)
{
    EXPECT_EQ (fader.slider.getBounds(), Rectangle<int> (0, 0, 30, 300));
    bool slider = true, children = true;
    fader.slider.getInterceptsMouseClicks (slider, children);
    EXPECT_FALSE (slider || children);
    // getComponentAt() finds nothing in an invisible component, so the fader has to be shown
    // first.
    fader.setVisible (true);
    EXPECT_EQ (fader.getComponentAt (10, 100), &fader);

    Fader onRight (accentGold, thumbDark, { -60, 0 }, true);
    // An odd width shows where the spare pixel goes: 61 / 2 gives a 30 px slider, which sits at x
    // = 31 against the right edge.
    onRight.setSize (61, 300);
    EXPECT_EQ (onRight.slider.getBounds(), Rectangle<int> (31, 0, 30, 300));
}

TEST_F (FaderTest, ScaleReadsSevenLabelsBottomToTopLitUpToTheValue)
{
    // Rows are 300 / 13 = 23 px; label i (from the bottom) sits at y = 277 - 46 i
    // in the scale column x = 18 .. 60, which the slider overlaps up to x = 30.
    const auto labelArea = [] (int i) { return Rectangle<int> (18, 277 - 46 * i, 42, 23); };
    // Keeps only x = 31 .. 59 of a label, where the slider cannot cover or tint the pixels being
    // counted.
    const auto rightOfSlider = [&] (int i) { return labelArea (i).withLeft (31); };

    // The scale alone (slider hidden) against the texts drawn where they belong.
    const auto expectLabels = [&] (Fader& f, const StringArray& texts)
    {
        // The slider overlaps the labels up to x = 30, so it would spoil the exact comparison
        // below. It is shown again at once because the caller goes on using the same fader.
        f.slider.setVisible (false);
        const auto image = paintComponent (f);
        f.slider.setVisible (true);

        Image expected (Image::ARGB, image.getWidth(), image.getHeight(), true);
        Graphics g (expected);
        g.setFont (23.0f * 0.85f);

        for (int i = 0; i < 7; ++i)
        {
            g.setColour (i == 0 ? accentGold : unlit);   // value 0: only the bottom label is lit
            g.drawText (texts[i], labelArea (i), Justification::centred, false);
        }

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ (image.getPixelAt (x, y), expected.getPixelAt (x, y)) << "at " << x << "," << y;
    };

    expectLabels (fader, { "-10", "-5", "0", "5", "10", "15", "20" });
    Fader meter (accentGold, thumbDark, { -60, 0 }, false);
    meter.setSize (60, 300);
    expectLabels (meter, { "-60", "-50", "-40", "-30", "-20", "-10", "0" });

    struct Case { double value; int lit; };
    // lit counts from the bottom, so 4 at value 0.5 means that labels 0 to 3 are gold and 4 to 6
    // grey. The values 0.9814 and 0.9815 lie on either side of the point where the top label
    // lights up.
    const Case cases[] = { { 0.0, 1 }, { 0.01, 1 }, { 0.5, 4 }, { 0.9814, 6 }, { 0.9815, 7 }, { 1.0, 7 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        setValue (c.value);
        const auto image = paintComponent (fader);
        savePicture (image, "fader-output-value-" + String (c.value, 4));

        for (int i = 0; i < 7; ++i)
        {
            const bool lit = countPixelsNear (image, rightOfSlider (i), accentGold, 30) > 0;
            const bool grey = countPixelsNear (image, rightOfSlider (i), unlit, 30) > 0;
            EXPECT_EQ (lit, i < c.lit) << "label " << i;
            EXPECT_EQ (grey, i >= c.lit) << "label " << i;
        }
    }
}

TEST_F (FaderTest, ThumbSpansTheWidthAndTravelsTheHeightLessItsOwn)
{
    struct Case { double value; float top; };
    // The thumb is 60 / 2.25 = 26.67 px high, so its top runs from 273.33 at value 0 through
    // 136.67 at 0.5 to 0 at 1.
    const Case cases[] = { { 0.0, 300.0f - 60.0f / 2.25f }, { 0.5, 0.5f * (300.0f - 60.0f / 2.25f) }, { 1.0, 0.0f } };

    for (const auto& c : cases)
    {
        setValue (c.value);
        EXPECT_FLOAT_EQ (fader.thumbArea.getHeight(), 26.666666f);
        EXPECT_FLOAT_EQ (fader.thumbArea.getWidth(), 60.0f);
        EXPECT_FLOAT_EQ (fader.thumbArea.getY(), c.top);
    }
}

TEST_F (FaderTest, DragsMoveByTheDistanceOverTheTravelWithinOneGesture)
{
    GestureCounter gestures;
    fader.slider.addListener (&gestures);
    const auto travel = 300.0f - 60.0f / 2.25f;

    struct Case { double start; float pressY, dragBy; double end; };
    const Case cases[] = {
        { 0.0, -1.0f, 100.0f, 100.0 / travel },          // on the thumb; 0.3659
        { 0.2, 40.0f, 100.0f, 0.2 + 100.0 / travel },    // above the thumb
        { 0.5, 290.0f, -50.0f, 0.5 - 50.0 / travel },    // below it
        { 0.0, -1.0f, travel, 1.0 },                     // the whole travel, exactly
        { 1.0, -1.0f, -travel, 0.0 },
        { 0.9, 150.0f, 500.0f, 1.0 },                    // kept within the range
        { 0.1, 150.0f, -500.0f, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.start);
        setValue (c.start);
        // A negative pressY stands for the thumb's centre at the starting value: at 0 that is
        // 273.33 + 13.33 = 286.67.
        const Point<float> at (15.0f, c.pressY < 0 ? thumbCentreY() : c.pressY);
        const auto gesturesBefore = gestures.started;

        press (at);
        EXPECT_NEAR (fader.slider.getValue(), c.start, 1e-6) << "a press moved the value";
        // Two events, both placed relative to the press, show that the distance is not counted
        // twice. For dragBy = 100 they lie 50 and 100 px above it; adding both offsets would move
        // the value by 150 px.
        drag (at.translated (0.0f, -c.dragBy / 2.0f));
        drag (at.translated (0.0f, -c.dragBy));
        release (at.translated (0.0f, -c.dragBy));

        EXPECT_NEAR (fader.slider.getValue(), c.end, 1e-6);
        EXPECT_EQ (gestures.started, gesturesBefore + 1);
        EXPECT_EQ (gestures.ended, gestures.started);
    }

    // The counter is a local and the fader a fixture member that outlives it, so the listener must
    // be removed before the test returns.
    fader.slider.removeListener (&gestures);
}

// Random sizes, starting values and drag paths, the ends of each range among
// them: every step moves the value by its distance over the travel, kept
// within 0 .. 1, and a press never moves it.
TEST_F (FaderTest, RandomDragsFollowTheTravelArithmetic)
{
    // The fixed seed gives the same sizes, paths and starting values on each run, so a failure can
    // be repeated.
    Random random (11);
    const int widths[] = { 20, 45, 60, 61, 99 };
    const int heights[] = { 21, 100, 301, 1024 };

    for (const int w : widths)
        for (const int h : heights)
        {
            SCOPED_TRACE (String (w) + " x " + String (h));
            place (w, h);
            // Zero or negative when the fader is no taller than its thumb: 60 x 21 gives 21 -
            // 26.67 = -5.67. The value is then expected to stay put.
            const auto travel = (float) h - (float) w / 2.25f;

            for (const double start : { 0.0, 1.0, random.nextDouble() })
            {
                setValue (start);
                auto y = (float) random.nextInt (h);   // on or off the thumb
                press ({ 1.0f, y });
                ASSERT_NEAR (fader.slider.getValue(), start, 1e-6);
                auto expected = fader.slider.getValue();

                for (int step = 0; step < 12; ++step)
                {
                    const auto ends = { -2.0f * (float) h, 2.0f * (float) h, travel, -travel, 0.0f };
                    // Every third step takes one of the extreme distances, among them the whole
                    // travel and no movement; the others move at most half the height either way.
                    const auto dy = step % 3 == 0 ? *(ends.begin() + random.nextInt ((int) ends.size()))
                                                  : (random.nextFloat() - 0.5f) * (float) h;
                    const auto previousY = y;
                    y += dy;
                    drag ({ 1.0f, y });

                    if (travel > 0.0f)
                        expected = jlimit (0.0, 1.0, expected + (previousY - y) / travel);

                    ASSERT_NEAR (fader.slider.getValue(), expected, 1e-5) << "step " << step;
                }

                release ({ 1.0f, y });
            }
        }
}

TEST_F (FaderTest, PressesOnTheScaleColumnStartNothing)
{
    GestureCounter gestures;
    fader.slider.addListener (&gestures);
    setValue (0.4);

    press ({ 45.0f, 150.0f });
    drag ({ 45.0f, 50.0f });
    release ({ 45.0f, 50.0f });
    doubleClick ({ 30.0f, 20.0f });   // x = 30 is just right of the slider

    EXPECT_DOUBLE_EQ (fader.slider.getValue(), 0.4);
    EXPECT_EQ (gestures.started, 0);
    fader.slider.removeListener (&gestures);
}

TEST_F (FaderTest, DoubleClicksJumpToTheHeightOrResetOnTheThumb)
{
    const auto travel = 300.0f - 60.0f / 2.25f;
    // One third differs from what a jump to the pressed height would give in the thumb cases. At
    // 0.75 the thumb's centre is at y = 81.67, where a jump would lead to 1 - 81.67 / 273.33 =
    // 0.7012.
    fader.slider.setDoubleClickReturnValue (true, 1.0 / 3.0);

    struct Case { double start; float y; double end; };
    const Case cases[] = {
        { 1.0, 100.0f, 1.0 - 100.0 / travel },
        { 1.0, 299.0f, 0.0 },                 // below the travel: kept at 0
        { 0.0, 0.0f, 1.0 },
        { 0.0, -1.0f, 1.0 / 3.0 },            // on the thumb: the return value
        { 0.75, -1.0f, 1.0 / 3.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.y);
        setValue (c.start);
        // x = 29 is the slider's last column, one pixel left of where presses stop counting.
        doubleClick ({ 29.0f, c.y < 0 ? thumbCentreY() : c.y });
        EXPECT_NEAR (fader.slider.getValue(), c.end, 1e-6);
    }

    // Without a return value a double click on the thumb leaves it where it is.
    fader.slider.setDoubleClickReturnValue (false, 0.0);
    setValue (0.6);
    doubleClick ({ 10.0f, thumbCentreY() });
    EXPECT_NEAR (fader.slider.getValue(), 0.6, 1e-6);
}

TEST_F (FaderTest, AFaderNotTallerThanItsThumbIgnoresDragsAndJumps)
{
    // The travels are 20 - 45 / 2.25 = 0, then 20 - 26.67 = -6.67, and a negative one for a fader
    // with no height at all. Dividing by the first would give infinity or NaN, and dividing by the
    // others would turn the direction round.
    for (const auto size : { Point<int> (45, 20), Point<int> (60, 20), Point<int> (60, 0) })
    {
        SCOPED_TRACE (size.toString());
        place (size.x, size.y);
        setValue (0.5);
        const Point<float> below (5.0f, (float) size.y - 0.5f);

        press ({ 5.0f, 0.0f });
        drag ({ 5.0f, -40.0f });
        release ({ 5.0f, -40.0f });
        doubleClick (below);

        EXPECT_DOUBLE_EQ (fader.slider.getValue(), 0.5);
        EXPECT_TRUE (std::isfinite (fader.slider.getValue()));
    }
}

TEST_F (FaderTest, PicturesAtAFewValues)
{
    Fader onRight (accentGold, thumbDark, { -60, 0 }, true);
    onRight.setSize (60, 300);

    for (const double value : { 0.0, 0.25, 0.5, 1.0 })
    {
        // No listener is told of the value, so the picture cannot depend on a callback having run.
        onRight.slider.setValue (value, dontSendNotification);
        const auto image = paintComponent (onRight);
        savePicture (image, "fader-slider-on-right-value-" + String (value, 2));
        // The track (x = 41 .. 45) is filled from the bottom up to the value.
        EXPECT_TRUE (isNear (image.getPixelAt (43, 250), value > 0 ? accentGold : unlit, 4));
        // y = 100 lies two thirds of the way up, so of the four values only 1.0 fills the track
        // that far, while y = 250 is a sixth of the way up and already filled at 0.25.
        EXPECT_TRUE (isNear (image.getPixelAt (43, 100), value > 0.5 ? accentGold : unlit, 4));
    }
}
