// velmora-host's editor command on the built bundle: the editor in a real
// window on the X display while audio runs, grabbed from the screen, at the
// four window sizes of the menu (chosen through the stored scale).

#include "HostCommand.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
const juce::Colour accent { 0xffbfa575 }, background { 0xff1b1b1b }, panel { 0xff252526 };

bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 6)
{
    return std::abs (actual.getRed() - expected.getRed()) <= tolerance
        && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
        && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
}

class EditorWindowTest : public testing::TestWithParam<float>
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "needs an X display (the test command runs one)";
    }

    // The module sits in Contents/<architecture> of the bundle.
    static juce::File bundle()
    {
        return juce::File (VELMORA_VST3_MODULE_FOLDER).getParentDirectory().getParentDirectory();
    }

    juce::File productFolder() const
    {
        return home.getApplicationDataFolder().getChildFile ("Corvanel").getChildFile ("Velmora");
    }

    // JUCE's splash screen shows over a new editor for two seconds and fades
    // out in two more; the layout is looked at once it has gone.
    juce::Image openEditorAndGrab (float scale, const juce::StringArray& extraArguments = {}, int seconds = 6)
    {
        productFolder().createDirectory();
        productFolder().getChildFile ("settings.txt")
            .replaceWithText ("uiscale:" + juce::String (scale, 3) + "\ncheckforupdates:0");

        const auto picture = home.getFolder().getChildFile ("editor.png");
        juce::StringArray arguments { "editor", bundle().getFullPathName(),
                                      picture.getFullPathName(), "--seconds", juce::String (seconds) };
        arguments.addArray (extraArguments);
        const auto run = runHost (arguments);
        EXPECT_EQ (run.exitCode, 0) << run.output;

        return juce::ImageFileFormat::loadFrom (picture);
    }

    TemporaryHome home;
};

TEST_P (EditorWindowTest, FrameStripsAndPanelsStandWhereTheLayoutPutsThem)
{
    const auto scale = GetParam();
    const auto image = openEditorAndGrab (scale);
    ASSERT_TRUE (image.isValid());

    const int width = (int) (738.0f * scale), height = (int) (1046.0f * scale);
    ASSERT_EQ (image.getWidth(), width);
    ASSERT_EQ (image.getHeight(), height);

    // Design units to pixels, and the look's size base (the laid-out width x 1.106).
    const auto unit = (float) width / 738.0f;
    const auto at = [&] (float x, float y) { return image.getPixelAt ((int) (x * unit), (int) (y * unit)); };
    const auto s = (float) width * 1.106f;
    const auto strip = 0.036f * s / unit, topBand = 0.12f * s / unit, bottomBand = 0.063f * s / unit;

    // The gold strips at both sides, the dark bands at top and bottom, the panel grey between.
    for (const auto y : { 5.0f, 300.0f, 600.0f, 1040.0f })
    {
        EXPECT_TRUE (isNear (at (strip * 0.5f, y), accent)) << "left strip at " << y;
        EXPECT_TRUE (isNear (at (738.0f - strip * 0.5f, y), accent)) << "right strip at " << y;
    }

    EXPECT_TRUE (isNear (at (470.0f, topBand * 0.2f), background));
    EXPECT_TRUE (isNear (at (470.0f, topBand - 4.0f), background));
    EXPECT_TRUE (isNear (at (300.0f, 1046.0f - bottomBand * 0.5f), background));
    EXPECT_TRUE (isNear (at (strip + 8.0f, topBand + 8.0f), panel));
    EXPECT_TRUE (isNear (at (300.0f, 1046.0f - bottomBand - 6.0f), panel));

    // The feature panel's two gold panels end under the "Hi-end" button's right
    // edge (design 672); the panel starts at 61 + 8.
    for (const auto y : { 827.0f + 30.0f, 827.0f + 114.0f })
    {
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x)
            if (isNear (image.getPixelAt (x, (int) (y * unit)), accent, 12) && x > (int) ((strip + 2.0f) * unit)
                && x < (int) ((738.0f - strip - 2.0f) * unit))
            {
                if (first < 0)
                    first = x;
                last = x;
            }

        // Within a design unit and the two pixels that rounding and edge smoothing take.
        const auto tolerance = 1.0f + 2.0f / unit;
        EXPECT_NEAR ((float) first / unit, 69.0f, tolerance) << "panel row " << y;
        EXPECT_NEAR ((float) last / unit, 672.0f, tolerance) << "panel row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P (MenuSizes, EditorWindowTest, testing::Values (0.416f, 0.52f, 0.65f, 0.78f));

// The splash stands in the window's lower right corner at first, its green
// ring in the logo at the corner, and is gone once it has faded out.
TEST_F (EditorWindowTest, ShowsJUCEsSplashScreenAtFirstThenTheEditorAlone)
{
    const juce::Colour ringGreen { 0xff8dc63f };
    const auto logoArea = [] (const juce::Image& image)
    {
        return image.getBounds().reduced (6).removeFromRight (123).removeFromBottom (63);
    };
    const auto greenPixels = [&] (const juce::Image& image)
    {
        int count = 0;
        const auto area = logoArea (image);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += isNear (image.getPixelAt (x, y), ringGreen, 40) ? 1 : 0;
        return count;
    };

    const auto early = openEditorAndGrab (0.52f, {}, 1);
    ASSERT_TRUE (early.isValid());
    EXPECT_GT (greenPixels (early), 20);

    const auto late = openEditorAndGrab (0.52f, {}, 6);
    ASSERT_TRUE (late.isValid());
    EXPECT_EQ (greenPixels (late), 0);
}

TEST_F (EditorWindowTest, OpeningAndClosingFiftyTimesWhileAudioRunsCrashesNothing)
{
    const auto image = openEditorAndGrab (0.52f, { "--cycles", "50" }, 1);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 383);
}
}
