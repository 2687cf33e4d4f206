/*
 * Checks that the two embedded typefaces load, carry the Lato name with their own styles, and draw
 * text at plausible widths.
 */
#include "resources/EmbeddedFonts.h"

#include <gtest/gtest.h>

TEST (EmbeddedFonts, AreLatoRegularAndBold)
{
    const auto regular = EmbeddedFonts::latoRegular();
    const auto bold = EmbeddedFonts::latoBold();
    ASSERT_NE (regular, nullptr);
    ASSERT_NE (bold, nullptr);
    EXPECT_EQ (regular->getName(), "Lato");
    EXPECT_EQ (bold->getName(), "Lato");
    EXPECT_EQ (regular->getStyle(), "Regular");
    EXPECT_EQ (bold->getStyle(), "Bold");

    // Both have glyphs, and bold strokes are wider.
    const juce::Font regularFont (regular), boldFont (bold);
    // Both widths are taken at height 20, so the same face returned twice would give equal widths
    // and fail.
    const auto regularWidth = regularFont.withHeight (20.0f).getStringWidthFloat ("Velmora");
    EXPECT_GT (regularWidth, 40.0f);
    EXPECT_GT (boldFont.withHeight (20.0f).getStringWidthFloat ("Velmora"), regularWidth);
}
