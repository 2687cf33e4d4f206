/*
 * Draws buttons, menu items, sliders, tooltips, text boxes and table headers through the look into
 * images in memory, then checks single pixels, pixel counts and measured sizes. Apart from the
 * first test, the tests run on a fixture whose look is installed as the default and sized for an
 * editor 700 px wide, so expected positions that depend on the corner size or the tooltip font
 * hold for that width only. Images start transparent, so a spot that no draw call touched reads as
 * alpha 0. The saved pictures take no part in the checks.
 */
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    const Colour buttonDark { 0xff303030 };

    // GoogleTest builds a new fixture for each test, so a change one test makes to the look does
    // not reach the next, and the default look is reset when the fixture is destroyed.
    struct LookTest : testing::Test
    {
        // Gives scaledWidth 774.2 and cornerSize 3.0968, from which the outline and tooltip
        // numbers below follow.
        LookTest() { installed.look.setEditorWidth (700.0f); }

        CustomLookAndFeel& look() { return installed.look; }

        InstalledLook installed;
    };

    Image imageOf (int w, int h)
    {
        // The last argument clears the image; without it the checks for transparent pixels would
        // read undefined memory.
        return Image (Image::ARGB, w, h, true);
    }

    // Alpha of the most opaque pixel, 0 when nothing was drawn. Text edges are blended, so the
    // maximum tells the strength of the text colour where a single pixel might not.
    int maxAlpha (const Image& image)
    {
        int alpha = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                alpha = jmax (alpha, (int) image.getPixelAt (x, y).getAlpha());
        return alpha;
    }

    // Exact comparison without tolerance. The loops follow the size of the first image, so both
    // must have the same size.
    bool samePixels (const Image& a, const Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    }
}

TEST (CustomLookAndFeel, SizesFollowTheEditorWidthInSinglePrecision)
{
    // A look of its own, neither installed nor given fonts: these sizes need only the editor
    // width. 774.2 is 1.106 x 700, and the corner size is 0.004 x 774.2.
    CustomLookAndFeel look (backgroundBlack, accentGold, panelGrey);
    look.setEditorWidth (700.0f);
    EXPECT_FLOAT_EQ (look.scaledWidth, 774.2f);
    EXPECT_FLOAT_EQ (look.cornerSize, 3.0968f);
    EXPECT_FLOAT_EQ (look.scaledWidth * 0.0275f, 21.2905f);   // text-button label height
    EXPECT_FLOAT_EQ (look.scaledWidth / 38.0f, 20.373684f);   // tooltip font height
}

TEST_F (LookTest, TextButtonsFillWhenOnOrDownAndOutlineWhenOffWhateverTheHover)
{
    struct Case { const char* name; bool toggled, down, hover; Colour fill, text; };
    // A pressed button is expected to look like one that is on, and each hover row repeats the
    // colours of the row before it.
    const Case cases[] = {
        { "off",         false, false, false, buttonDark, accentGold },
        { "off-hover",   false, false, true,  buttonDark, accentGold },
        { "on",          true,  false, false, accentGold, buttonDark },
        { "on-hover",    true,  false, true,  accentGold, buttonDark },
        { "off-pressed", false, true,  false, accentGold, buttonDark },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TextButton button ("Copy");
        button.setSize (120, 40);
        // The look is expected to take the fill and text colours from these two text-editor ids,
        // set on the button itself.
        button.setColour (TextEditor::highlightColourId, accentGold);
        button.setColour (TextEditor::backgroundColourId, buttonDark);
        button.setToggleState (c.toggled, dontSendNotification);

        auto image = imageOf (120, 40);
        Graphics g (image);
        // Green is none of the expected colours, so a look that used the background colour passed
        // in would fail the fill checks.
        look().drawButtonBackground (g, button, Colours::green, c.hover, c.down);
        look().drawButtonText (g, button, c.hover, c.down);
        savePicture (image, String ("look-text-button-") + c.name);

        EXPECT_TRUE (isNear (image.getPixelAt (10, 20), c.fill)) << image.getPixelAt (10, 20).toString();
        // Off, a gold outline runs 1 px in from the edge ((int) (cornerSize / 2)),
        // cornerSize / 2 thick; on, the gold fill reaches the edge.
        EXPECT_TRUE (isNear (image.getPixelAt (1, 20), accentGold, 40)) << image.getPixelAt (1, 20).toString();
        // The outline covers about x = 1 to 2.5 (1 + 3.0968 / 2), so x = 4 is already plain fill.
        EXPECT_TRUE (isNear (image.getPixelAt (4, 20), c.fill, 8)) << image.getPixelAt (4, 20).toString();
        EXPECT_GT (countPixelsNear (image, { 30, 5, 60, 30 }, c.text, 20), 20);
    }
}

TEST_F (LookTest, ToggleButtonsShowATickOnlyWhenOnAndTheirTextInWhite)
{
    for (const bool on : { false, true })
    {
        ToggleButton toggle ("Look-ahead");
        toggle.setSize (200, 30);
        toggle.setToggleState (on, dontSendNotification);

        auto image = imageOf (200, 30);
        Graphics g (image);
        look().drawToggleButton (g, toggle, false, false);
        savePicture (image, on ? "look-toggle-on" : "look-toggle-off");

        // Box: margin 3, 24 x 24; the tick lies inside it, 4 px in from the box.
        const Rectangle<int> tickArea (10, 10, 10, 10);
        // One comparison covers both states: more than 5 white pixels when on, at most 5 when off.
        EXPECT_EQ (countPixelsNear (image, tickArea, Colours::white, 60) > 5, on);
        EXPECT_TRUE (isNear (image.getPixelAt (3, 15), Colours::white, 60));
        // Text starts after the box side (30) and 0.2 x height (6).
        EXPECT_EQ (countPixelsNear (image, { 27, 0, 9, 30 }, Colours::white, 60), 0);
        // From x = 36 (30 + 6) to the right edge, 36 + 164 = 200.
        EXPECT_GT (countPixelsNear (image, { 36, 0, 164, 30 }, Colours::white, 60), 20);
    }
}

TEST_F (LookTest, PopupItemSizesMeasureTheWholeTextInTheItemFont)
{
    const auto regular14 = look().regularFont.withHeight (14.0f);
    const auto bold14 = look().boldFont.withHeight (14.0f);
    // Rounds up, so that a fractional text width still fits in whole pixels.
    const auto ceilWidth = [] (const Font& f, const String& s) { return (int) std::ceil (f.getStringWidthFloat (s)); };

    struct Case { String text; bool separator; int width, height; };
    // Short items are expected to be as wide as seventeen Ms, longer ones as wide as their text
    // plus five Ms. The "<b>" prefix selects the bold font yet is still counted in the width.
    const Case cases[] = {
        { "", true, 56, 1 },
        { "Go", false, ceilWidth (regular14, String::repeatedString ("M", 17)), 30 },
        { "<b>Go", false, ceilWidth (bold14, String::repeatedString ("M", 17)), 30 },
        { "Open the preset folder in the file manager", false,
          ceilWidth (regular14, "Open the preset folder in the file managerMMMMM"), 30 },
        { "<b>Presets from the factory and the user", false,
          ceilWidth (bold14, "<b>Presets from the factory and the userMMMMM"), 30 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        int width = 0, height = 0;
        // The standard height of 99 must have no effect: items come out 30 high and separators 1.
        look().getIdealPopupMenuItemSize (c.text, c.separator, 99, width, height);
        EXPECT_EQ (width, c.width);
        EXPECT_EQ (height, c.height);
    }
}

TEST_F (LookTest, PopupItemsAreBlackOnWhiteWithBoldPrefixSubmenuArrowAndDimmedDisabledText)
{
    const Rectangle<int> area (0, 0, 240, 30);
    // Each item is given the shortcut text "Ctrl+Z", but no icon and no text colour of its own.
    const auto drawItem = [this, area] (const String& text, bool separator, bool active, bool highlighted,
                                        bool ticked, bool subMenu)
    {
        auto image = imageOf (area.getWidth(), area.getHeight());
        Graphics g (image);
        look().drawPopupMenuItem (g, area, separator, active, highlighted, ticked, subMenu, text, "Ctrl+Z",
                                  nullptr, nullptr);
        return image;
    };

    const auto separator = drawItem ("", true, true, false, false, false);
    // The separator fills its whole area with gold, all 240 x 30 = 7200 pixels, not just a thin
    // line.
    EXPECT_EQ (countPixelsNear (separator, area, accentGold, 0), area.getWidth() * area.getHeight());

    const auto highlighted = drawItem ("Presets", false, true, true, false, false);
    EXPECT_TRUE (isNear (highlighted.getPixelAt (2, 2), accentGold, 0));
    savePicture (highlighted, "look-popup-item-highlighted");

    // "<b>" is dropped and the rest drawn in bold at half the item height.
    const auto boldItem = drawItem ("<b>Presets", false, true, false, false, false);
    auto expected = imageOf (area.getWidth(), area.getHeight());
    {
        Graphics g (expected);
        // This is the regular font with the bold flag set, not look().boldFont. The comparison is
        // exact, so another typeface or height would fail it.
        auto font = look().regularFont.withHeight (15.0f);
        font.setStyleFlags (Font::bold);
        g.setFont (font);
        g.setColour (Colours::black);
        g.drawText ("Presets", area, Justification::centred, true);
    }
    // The expected image holds nothing but the black word, so this also shows that the item paints
    // no background and leaves out the shortcut.
    EXPECT_TRUE (samePixels (boldItem, expected));
    savePicture (boldItem, "look-popup-item-bold-presets");

    const auto plain = drawItem ("Undo", false, true, false, false, false);
    EXPECT_TRUE (samePixels (plain, drawItem ("Undo", false, true, false, true, false))) << "a tick is drawn";
    EXPECT_EQ (maxAlpha (plain), 255);
    // Disabled text keeps its colour at 0.45 opacity: 114.75, rounded to 115.
    EXPECT_EQ (maxAlpha (drawItem ("Undo", false, false, false, false, false)), 115);   // 0.45 x 255

    // The arrow fills an item-height square ending 4 px before the right edge;
    // the text, centred with blanks appended, stays clear of it.
    const auto subMenu = drawItem ("Sizes", false, true, false, false, true);
    savePicture (subMenu, "look-popup-item-submenu");
    // Searches only the right-hand 90 columns, where the arrow stands and the text must not reach.
    const auto arrowColumns = columnsWith (subMenu, { 150, 0, 90, 30 }, Colours::black, 60);
    EXPECT_GE (arrowColumns.getStart(), 206 + 11);   // 240 - 30 - 4 + 0.375 x 30
    EXPECT_LE (arrowColumns.getStart(), 206 + 12);
    EXPECT_LE (arrowColumns.getEnd(), 206 + 19);     // 0.625 x 30
    EXPECT_LT (columnsWith (subMenu, { 0, 0, 200, 30 }, Colours::black, 60).getEnd(), 150);
}

TEST_F (LookTest, LinearSlidersNamedExactlyMeterAreBarsWithoutThumb)
{
    const Colour track (0xff595959), fill (0xffbfa575), thumb (0xff101010);

    // Only the first name equals "_meter_". The second merely ends with it and must still get a
    // thumb, as must the empty name.
    for (const auto* name : { "_meter_", "output_meter_", "" })
    {
        SCOPED_TRACE (name);
        Slider slider (name);
        slider.setRange (0.0, 1.0, 0.0);
        slider.setValue (0.5, dontSendNotification);
        // The ids do not match their usual roles: thumbColourId colours the filled part of the
        // track and backgroundColourId the thumb.
        slider.setColour (Slider::trackColourId, track);
        slider.setColour (Slider::thumbColourId, fill);
        slider.setColour (Slider::backgroundColourId, thumb);

        auto image = imageOf (40, 200);
        Graphics g (image);
        // The slider positions are passed as 0, yet the thumb is expected halfway up, so it has to
        // follow the slider's value. The checks apply to what both calls paint together.
        look().drawLinearSlider (g, 0, 0, 40, 200, 0.0f, 0.0f, 0.0f, Slider::LinearBarVertical, slider);
        look().drawLinearSliderBackground (g, 0, 0, 40, 200, 0.0f, 0.0f, 0.0f, Slider::LinearBarVertical, slider);

        // Track: 8 px wide at x = 16; unlit above the value, filled below it.
        EXPECT_TRUE (isNear (image.getPixelAt (20, 10), track, 0));
        EXPECT_TRUE (isNear (image.getPixelAt (20, 190), fill, 0));
        EXPECT_TRUE (image.getPixelAt (10, 10).isTransparent());
        // Thumb: 17.8 px high at (1 - 0.5) x (200 - 17.8), filled dark, a gold rim.
        const bool thumbShown = std::string (name) != "_meter_";
        // x = 8 lies left of the track, so only the thumb can colour it. At value 0.5 the thumb
        // spans y = 91.1 to 108.9, which includes row 100.
        EXPECT_EQ (isNear (image.getPixelAt (8, 100), thumb, 0), thumbShown);
    }
}

TEST_F (LookTest, TooltipsStandAboveTheMouseOnTheSideFacingTheParentCentre)
{
    const auto fontHeight = look().scaledWidth / 38.0f;
    // The expected width is the text plus three Ms in the tooltip font, rounded up.
    const auto width = (int) std::ceil (look().regularFont.withHeight (fontHeight).getStringWidthFloat ("Output gainMMM"));
    const Rectangle<int> parent (100, 50, 800, 600);   // centre x = 500

    struct Case { Point<int> mouse; int x; };
    const Case cases[] = {
        { { 499, 300 }, 519 },           // left of the centre: starts 20 px right of the mouse
        { { 500, 300 }, 500 - width },   // at the centre: ends at the mouse
        { { 880, 60 }, 880 - width },
        { { 100, 20 }, 120 },            // not clamped to the parent
    };

    for (const auto& c : cases)
    {
        const auto bounds = look().getTooltipBounds ("Output gain", c.mouse, parent);
        EXPECT_EQ (bounds.getX(), c.x);
        // The bottom of the text line sits 20 px above the mouse: for y = 300 the top is 280 -
        // 20.37, cut to 259. For y = 20 it is -20, above the parent.
        EXPECT_EQ (bounds.getY(), (int) ((float) (c.mouse.y - 20) - fontHeight));
        EXPECT_EQ (bounds.getWidth(), width);
        EXPECT_EQ (bounds.getHeight(), (int) (fontHeight * 1.3f));   // 26
    }

    auto image = imageOf (width, 26);
    Graphics g (image);
    look().drawTooltip (g, "Output gain", width, 26);
    savePicture (image, "look-tooltip-output-gain");
    // A gold rim at the left edge, with the dark background from x = 3 on.
    EXPECT_TRUE (isNear (image.getPixelAt (0, 13), accentGold, 0));
    EXPECT_TRUE (isNear (image.getPixelAt (3, 13), backgroundBlack, 0));
    EXPECT_GT (countPixelsNear (image, { 10, 3, width - 20, 20 }, Colours::white, 30), 20);
}

TEST_F (LookTest, TextEditorsAndTableHeadersUseThePalette)
{
    Component parent;
    parent.setSize (120, 30);
    TextEditor editor;
    parent.addAndMakeVisible (editor);
    editor.setBounds (0, 0, 120, 30);

    auto image = imageOf (120, 30);
    {
        Graphics g (image);
        // The size passed is 1 x 1 but the pixels checked lie far outside it, so the look has to
        // use the editor's own bounds.
        look().fillTextEditorBackground (g, 1, 1, editor);
        look().drawTextEditorOutline (g, 1, 1, editor);
    }
    EXPECT_TRUE (isNear (image.getPixelAt (60, 15), backgroundBlack, 0));
    EXPECT_TRUE (isNear (image.getPixelAt (0, 15), accentGold, 0));

    TableHeaderComponent header;
    auto headerImage = imageOf (100, 20);
    {
        Graphics g (headerImage);
        look().drawTableHeaderBackground (g, header);
        look().drawTableHeaderColumn (g, header, "Name", 1, 100, 20, true, true, 0);
    }
    savePicture (headerImage, "look-table-header-name");
    EXPECT_TRUE (headerImage.getPixelAt (2, 2).isTransparent());
    // The gold line runs along the bottom row; the text count below stops at row 18 to keep clear
    // of it.
    EXPECT_TRUE (isNear (headerImage.getPixelAt (50, 19), accentGold, 0));
    EXPECT_GT (countPixelsNear (headerImage, { 0, 0, 100, 18 }, Colours::white, 30), 10);
}
