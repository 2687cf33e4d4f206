#include "editor/CorvanelVectorLogo.h"
#include "tests/editor/ComponentPictures.h"

#include <gtest/gtest.h>

namespace
{
    juce::Colour pixelAtUnit (const juce::Image& image, float x, float y)
    {
        return image.getPixelAt ((int) (x * (float) image.getWidth()), (int) (y * (float) image.getHeight()));
    }
}

TEST (CorvanelLogo, FillsItsThreeShapesStretchedToTheBounds)
{
    CorvanelLogo logo;
    logo.fillColour = juce::Colours::white;
    logo.setSize (140, 64);
    const auto image = ComponentPictures::paint (logo);

    // Inside the bar, the left stroke and the right stroke.
    EXPECT_EQ (pixelAtUnit (image, 0.16f, 0.06f), juce::Colours::white);
    EXPECT_EQ (pixelAtUnit (image, 0.56f, 0.5f), juce::Colours::white);
    EXPECT_EQ (pixelAtUnit (image, 0.86f, 0.4f), juce::Colours::white);

    // Below the bar, left of the left stroke and right of the right stroke: empty.
    EXPECT_EQ (pixelAtUnit (image, 0.16f, 0.5f).getAlpha(), 0);
    EXPECT_EQ (pixelAtUnit (image, 0.45f, 0.9f).getAlpha(), 0);
    EXPECT_EQ (pixelAtUnit (image, 0.97f, 0.5f).getAlpha(), 0);

    ComponentPictures::write (logo, "logo", juce::Colour (0xff1b1b1b));
}

TEST (CorvanelLogo, DrawsNothingUntilPlacedAndNoOutline)
{
    CorvanelLogo logo;
    logo.fillColour = juce::Colours::white;
    EXPECT_EQ (logo.getWidth(), 2);
    EXPECT_EQ (logo.getHeight(), 2);
    EXPECT_TRUE (logo.isPaintingUnclipped());

    // Unclipped, a 1 x 1 logo would otherwise spill a scaled shape around it.
    logo.setSize (1, 1);
    juce::Image image (juce::Image::ARGB, 20, 20, true);
    {
        juce::Graphics g (image);
        logo.paintEntireComponent (g, false);
    }
    EXPECT_EQ (ComponentPictures::maxAlpha (image, image.getBounds()), 0);

    // The outline is transparent: a thick stroke leaves the gap between the bar
    // and the left stroke empty.
    logo.outlineThickness = 0.05f;
    logo.setSize (100, 100);
    const auto placed = ComponentPictures::paint (logo);
    EXPECT_EQ (pixelAtUnit (placed, 0.365f, 0.05f).getAlpha(), 0);
}
