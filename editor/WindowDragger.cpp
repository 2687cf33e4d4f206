/*
 * Moves a window by holding the offset to the mouse that was taken at the press.
 */
#include "editor/WindowDragger.h"

namespace
{
    juce::Point<float> mouseScreenPosition()
    {
        return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    }
}

WindowDragger::WindowDragger (juce::Component& windowToMove)
    : window (&windowToMove)
{
}

WindowDragger::~WindowDragger() = default;

void WindowDragger::mouseDown (const juce::MouseEvent&)
{
    // Screen coordinates, because positions relative to the strip would shift as the window moves.
    // A window at (100, 50) pressed at (130, 60) gives (-30, -10); with the mouse at (180, 90) it
    // goes to (150, 80).
    dragOffset = window->getPosition().toFloat() - mouseScreenPosition();
    startTimer (followIntervalMs);
}

void WindowDragger::mouseDrag (const juce::MouseEvent&)
{
    moveWindowToMouse();
}

void WindowDragger::mouseUp (const juce::MouseEvent&)
{
    stopTimer();
}

void WindowDragger::timerCallback()
{
    moveWindowToMouse();
}

void WindowDragger::moveWindowToMouse()
{
    const auto topLeft = mouseScreenPosition() + dragOffset;
    window->setTopLeftPosition ((int) topLeft.x, (int) topLeft.y);
}
