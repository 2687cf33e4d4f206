/*
 * Draws a picture at its own size, fainter while the mouse is elsewhere, and ends the given
 * window's modal state when pressed.
 */
#include "editor/CloseButton.h"

#include "AboutPictures.h"

CloseButton::CloseButton (juce::DialogWindow& windowToClose)
    : juce::Button ("CloseButton"),
      image (juce::ImageCache::getFromMemory (AboutPictures::temp9_png, AboutPictures::temp9_pngSize)),
      window (&windowToClose)
{
    // An invalid image has size 0 x 0, so a picture that does not load leaves no button.
    setSize (image.getWidth(), image.getHeight());
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setAlwaysOnTop (true);
}

CloseButton::~CloseButton() = default;

// Button's own mouseDown is not called, so a press here fires no click.
void CloseButton::mouseDown (const juce::MouseEvent&)
{
    window->exitModalState (0);
}

void CloseButton::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    // Hover is tested first, so it wins at 0.7 even while the button is down.
    const auto opacity = isMouseOver ? hoverOpacity
                       : isButtonDown ? pressedElsewhereOpacity
                                      : idleOpacity;
    g.setOpacity (opacity);
    g.drawImageAt (image, 0, 0);
}
