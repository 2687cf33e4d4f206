/*
 * Sets up a window whose content member carries the close button and the drag strip, and ends the
 * modal loop with result 0 when asked to close. The destructor undoes the listener ties that the
 * constructor made.
 */
#include "editor/RegWindow.h"

RegWindow::RegWindow (std::shared_ptr<CustomLookAndFeel> look, const juce::String& title)
    : juce::DialogWindow (title, look->panelColour, true, true, 1.0f),
      customLookAndFeel (std::move (look)),
      closeButton (*this),
      windowDragger (*this)
{
    setLookAndFeel (customLookAndFeel.get());
    setAlwaysOnTop (true);
    content.addComponentListener (this);
    setTitleBarHeight (0);

    content.setSize (1, 1);
    // The true ties the window's size to the content's, so resizing content resizes the window.
    setContentNonOwned (&content, true);

    closeButton.setVisible (true);
    windowDragger.setVisible (true);
    content.addChildComponent (closeButton);
    content.addChildComponent (windowDragger);

    addKeyListener (this);
}

RegWindow::~RegWindow()
{
    removeKeyListener (this);
    content.removeComponentListener (this);
    // The content is a member: it must leave the window before it is destroyed.
    clearContentComponent();
    // The window lets go of the look before the shared pointer to it is released.
    setLookAndFeel (nullptr);
}

void RegWindow::userTriedToCloseWindow()
{
    closeButtonPressed();
}

void RegWindow::resized()
{
    juce::DialogWindow::resized();

    closeButton.setTopLeftPosition (0, 0);
    const auto stripX = closeButton.getRight();
    windowDragger.setBounds (stripX, 0, getWidth() - stripX, closeButton.getHeight());
}

void RegWindow::closeButtonPressed()
{
    exitModalState (0);
}

void RegWindow::componentVisibilityChanged (juce::Component&)
{
    toFront (true);
    grabKeyboardFocus();
}

// Consumes nothing, so the press goes on to the window's own handling.
bool RegWindow::keyPressed (const juce::KeyPress&, juce::Component*)
{
    return false;
}
