/*
 * Tints whatever lies behind it at 191/255, about 75% opacity.
 */
#include "editor/GUIBypassOverlay.h"

GUIBypassOverlay::GUIBypassOverlay()
{
    setInterceptsMouseClicks (false, false);
}

void GUIBypassOverlay::paint (juce::Graphics& g)
{
    g.fillAll (colour.withAlpha ((juce::uint8) 0xbf));
}
