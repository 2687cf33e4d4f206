/*
 * Tests the menu button's drawing, its mouse cursor and the gold dot that marks a known update.
 * The button owns the dot, but the dot is a child of the button's parent, so it can stick out over
 * the button's corner. The tests check that it follows the button's bounds and goes along to a new
 * parent. Drawing is judged from the pixels of offscreen images.
 */
#include "editor/GUIMenuButton.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // The button inside a parent, the way the editor holds it, with the dot the
    // editor's timer makes when an update is known.
    struct ButtonInParent
    {
        explicit ButtonInParent (Rectangle<int> bounds)
        {
            parent.setSize (200, 120);
            parent.addAndMakeVisible (button);
            button.goldDot = std::make_unique<GUIMenuButton::GoldDot>();
            parent.addAndMakeVisible (*button.goldDot);
            // Set last, so the button gets its bounds with the dot already made and in the same
            // parent.
            button.setBounds (bounds);
        }

        Component parent;
        GUIMenuButton button { "menuButton" };
    };
}

TEST (GUIMenuButton, DrawsThreeWhiteBarsScaledToItsSizeAlikeWhenHoveredOrPressed)
{
    GUIMenuButton button ("menuButton");
    button.setSize (37, 24);
    EXPECT_EQ (button.getMouseCursor(), MouseCursor (MouseCursor::PointingHandCursor));

    std::vector<Image> images;
    for (const auto& [hovered, down] : { std::pair { false, false }, { true, false }, { true, true } })
    {
        Image image (Image::ARGB, 37, 24, true);
        Graphics g (image);
        button.paintButton (g, hovered, down);
        images.push_back (image);
    }
    savePicture (images.front(), "menu-button");

    // Bars cover rows 0-4, 9-14 and 18-23; the gaps between them stay empty.
    const auto& image = images.front();
    for (const auto& [row, filled] : { std::pair { 2, true }, { 7, false }, { 11, true }, { 16, false }, { 21, true } })
    {
        SCOPED_TRACE (row);
        // Zero tolerance counts pure white only; 36 of the 37 pixels are enough for a bar's row,
        // while a gap may not have one.
        const auto white = countPixelsNear (image, { 0, row, 37, 1 }, Colours::white, 0);
        if (filled)
            EXPECT_GE (white, 36);
        else
            EXPECT_EQ (white, 0);
    }

    for (const auto& other : images)
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ (other.getPixelAt (x, y), image.getPixelAt (x, y)) << x << ", " << y;
}

TEST (GUIMenuButton, GoldDotIsSizedFromTheHeightAndCentredOnTheTopLeftCorner)
{
    // The diameters fit 0.45 of the height with the fraction dropped: 24 gives 10.8 and so 10, 13
    // gives 5.85 and so 5, 60 gives 27.
    struct Case { Rectangle<int> bounds; int diameter; };
    for (const auto& c : { Case { { 100, 40, 37, 24 }, 10 }, Case { { 50, 30, 20, 13 }, 5 }, Case { { 10, 10, 80, 60 }, 27 } })
    {
        SCOPED_TRACE (c.bounds.toString());
        ButtonInParent held (c.bounds);
        const auto dot = held.button.goldDot->getBounds();
        EXPECT_EQ (dot.getWidth(), c.diameter);
        EXPECT_EQ (dot.getHeight(), c.diameter);
        // getCentre() halves in whole numbers, so the 5 pixel dot has to start at 48, 28 to be
        // centred on 50, 30.
        EXPECT_EQ (dot.getCentre(), c.bounds.getTopLeft());
    }
}

TEST (GUIMenuButton, GoldDotIsPaintedGoldAndLetsClicksThrough)
{
    GUIMenuButton::GoldDot dot;
    dot.setSize (20, 20);
    // Both start as true, so the checks fail if the call leaves them alone.
    bool self = true, children = true;
    dot.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);

    const auto image = paintComponent (dot);
    EXPECT_EQ (image.getPixelAt (10, 10), GUIMenuButton::GoldDot::colour);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
}

TEST (GUIMenuButton, ReparentingShowsTheDotAgainInTheNewParent)
{
    ButtonInParent held ({ 100, 40, 37, 24 });
    held.button.goldDot->setVisible (false);   // the editor hides it when the menu opens

    Component otherParent;
    // Only the button is added here; it has to bring its dot along and show it again.
    otherParent.addAndMakeVisible (held.button);

    EXPECT_EQ (held.button.goldDot->getParentComponent(), &otherParent);
    EXPECT_TRUE (held.button.goldDot->isVisible());

    // Without a dot, moving the button about makes none.
    GUIMenuButton plain ("menuButton");
    otherParent.addAndMakeVisible (plain);
    plain.setBounds (0, 0, 37, 24);
    EXPECT_EQ (plain.goldDot, nullptr);
}
