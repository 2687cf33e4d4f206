#include "editor/CustomLookAndFeel.h"

#include <gtest/gtest.h>

TEST (CustomLookAndFeel, SizesFollowTheEditorWidthInSinglePrecision)
{
    CustomLookAndFeel look (juce::Colour (0xff1b1b1b), juce::Colour (0xffbfa575), juce::Colour (0xff252526));
    look.setEditorWidth (700.0f);
    EXPECT_FLOAT_EQ (look.scaledWidth, 774.2f);
    EXPECT_FLOAT_EQ (look.cornerSize, 3.0968f);
}
