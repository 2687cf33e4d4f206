#include "editor/CustomLookAndFeel.h"

CustomLookAndFeel::CustomLookAndFeel (juce::Colour background, juce::Colour accent, juce::Colour panel)
    : accentColour (accent), backgroundColour (background), panelColour (panel)
{
}

void CustomLookAndFeel::setEditorWidth (float width)
{
    scaledWidth = width * 1.106f;
    cornerSize = scaledWidth * 0.004f;
}
