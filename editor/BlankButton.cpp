/*
 * A click area that draws nothing and shows a pointing-hand cursor.
 */
#include "editor/BlankButton.h"

BlankButton::BlankButton()
    : juce::Button ("BlankButton")
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void BlankButton::paintButton (juce::Graphics&, bool, bool)
{
}
