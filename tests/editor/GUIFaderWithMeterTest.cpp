#include "tests/editor/MeterFixture.h"

#include <gtest/gtest.h>

using namespace juce;

TEST_F (MeterTest, ReductionBarGrowsDownFromTheTop)
{
    struct Case { float reduction; int barHeight; };
    const Case cases[] = { { 0.0f, 0 }, { 0.1f, 30 }, { 0.5f, 150 }, { 1.0f, 300 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reduction);
        meter.reductionLevel = c.reduction;
        meter.slider.setValue (0.7, dontSendNotification);
        const auto image = paint();
        savePicture (image, "fader-with-meter-reduction-" + String (c.reduction, 1));

        // 0.125 x 80 = 10 px wide at the left edge; the held peak's 2 px line
        // (at the bar's end: the reduction has just been taken) may add a row.
        const auto redRows = countPixelsNear (image, { 5, 0, 1, 300 }, Colours::red, 0);
        EXPECT_GE (redRows, c.barHeight);
        EXPECT_LE (redRows, c.barHeight + 1);
        if (c.barHeight > 0)
        {
            EXPECT_TRUE (isNear (image.getPixelAt (0, c.barHeight - 1), Colours::red, 0));
        }
        EXPECT_EQ (countPixelsNear (image, { 10, 0, 70, 300 }, Colours::red, 0), 0);
    }
}

TEST_F (MeterTest, HeldPeakShowsItsDepthAndFadesOutOverThreeSeconds)
{
    meter.reductionLevel = 0.1f;   // -6 dB
    auto image = paint();
    EXPECT_FLOAT_EQ (meter.peakReductionDb, -6.0f);
    EXPECT_EQ (meter.peakLabel.getText(), "6.0");
    EXPECT_EQ (meter.peakLabel.findColour (Label::textColourId), Colours::red);
    EXPECT_EQ (meter.peakLabel.getParentComponent(), &parent);
    EXPECT_EQ (meter.peakLabel.getBounds().getBottomRight() - meter.peakLabel.getPosition(), Point<int> (40, 16));
    // Placed beside the line, in parent coordinates: x = 40 + (int) (0 - 0.365 x 16), y = 50 + (int) (30 + 9.6).
    EXPECT_EQ (meter.peakLabel.getPosition(), Point<int> (35, 89));
    savePicture (image, "fader-with-meter-peak-6.0-held");

    // The reduction eases: the held line stays at -6 dB below the bar.
    meter.reductionLevel = 0.0f;

    // The age counts on the real clock, so a case is painted a few ms later
    // than it is set: the ages stay that far from the 3 s release.
    struct Case { int64 ageMs; float alpha; bool held; };
    const Case cases[] = {
        { 0, 1.0f, true },
        { 1500, 1.0f - 0.0625f, true },
        { 2700, 1.0f - std::pow (0.9f, 4.0f), true },
        { 2950, 1.0f - std::pow (2950.0f / 3000.0f, 4.0f), true },
        { 3000, 0.0f, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.ageMs);
        meter.peakReductionDb = -6.0f;
        meter.agePeakBy (c.ageMs);
        image = paint();

        EXPECT_NEAR (meter.peakLabel.findColour (Label::textColourId).getFloatAlpha(), c.alpha, 0.02f);
        EXPECT_EQ (meter.peakReductionDb, c.held ? -6.0f : 0.0f);
        // The 2 px line at y = 30 across the bar.
        const auto line = image.getPixelAt (5, 30);
        EXPECT_NEAR (line.getFloatAlpha(), c.held ? c.alpha : 0.0f, 0.02f) << line.toString();
    }

    savePicture (image, "fader-with-meter-peak-faded");
}

TEST_F (MeterTest, ADeeperReductionRestartsTheHoldAndAShallowerOneDoesNot)
{
    meter.reductionLevel = 0.1f;
    paint();
    meter.agePeakBy (2000);

    meter.reductionLevel = 0.05f;   // -3 dB: shallower
    paint();
    EXPECT_FLOAT_EQ (meter.peakReductionDb, -6.0f);
    EXPECT_LT (meter.peakLabel.findColour (Label::textColourId).getFloatAlpha(), 0.9f);

    meter.reductionLevel = 0.2f;    // -12 dB: deeper
    paint();
    EXPECT_FLOAT_EQ (meter.peakReductionDb, -12.0f);
    EXPECT_EQ (meter.peakLabel.getText(), "12.0");
    EXPECT_EQ (meter.peakLabel.findColour (Label::textColourId).getFloatAlpha(), 1.0f);

    // Reductions above -0.001 dB are not held.
    meter.peakReductionDb = 0.0f;
    meter.agePeakBy (5000);
    meter.reductionLevel = 0.00001f;
    paint();
    EXPECT_EQ (meter.peakReductionDb, 0.0f);
    EXPECT_EQ (meter.peakLabel.findColour (Label::textColourId).getAlpha(), 0);
}

TEST_F (MeterTest, PeakLabelFollowsTheFaderInAndOutOfItsParent)
{
    EXPECT_EQ (meter.peakLabel.getParentComponent(), &parent);
    EXPECT_TRUE (meter.peakLabel.isVisible());

    parent.removeChildComponent (&meter);
    EXPECT_EQ (meter.peakLabel.getParentComponent(), nullptr);

    Component other;
    other.addAndMakeVisible (meter);
    EXPECT_EQ (meter.peakLabel.getParentComponent(), &other);

    CustomLookAndFeel otherLook (backgroundBlack, accentGold, panelGrey);
    meter.setLookAndFeel (&otherLook);
    EXPECT_EQ (&meter.peakLabel.getLookAndFeel(), &otherLook);
    meter.setLookAndFeel (nullptr);
    other.removeChildComponent (&meter);
}

TEST_F (MeterTest, ATinyMeterGetsTheSmallestFont)
{
    meter.setSize (4, 300);
    EXPECT_FLOAT_EQ (meter.peakLabel.getFont().getHeight(), 0.1f);
    EXPECT_EQ (meter.peakLabel.getBounds().getBottomRight() - meter.peakLabel.getPosition(), Point<int> (2, 0));
    meter.reductionLevel = 1.0f;
    paint();
    EXPECT_EQ (meter.peakLabel.getText(), "60.0");
}
