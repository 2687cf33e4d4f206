/*
 * Puts a component on the desktop and feeds mouse and key events into its peer. The constructor
 * creates that peer, and the sending methods need it, so they work only while the window is on the
 * desktop. Presses, releases and moves share sendMouse and differ only in the buttons they report.
 */
#include "DesktopWindow.h"

DesktopWindow::DesktopWindow (juce::Rectangle<int> screenBounds)
{
    // An opaque component must cover its whole area, which paint() does with fillAll.
    setOpaque (true);
    setBounds (screenBounds);
    addToDesktop (0);
    setVisible (true);
    toFront (true);
    dispatchMessages();
}

DesktopWindow::~DesktopWindow()
{
    removeFromDesktop();
}

void DesktopWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::darkgrey);
}

void DesktopWindow::sendMouse (juce::Point<int> position, juce::ModifierKeys buttons)
{
    // The system's pointer goes there too, so the window's later events agree.
    juce::Desktop::setMousePosition (localPointToGlobal (position));
    getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), buttons,
                                 juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation,
                                 juce::Time::currentTimeMillis());
}

void DesktopWindow::press (juce::Point<int> position)
{
    sendMouse (position, juce::ModifierKeys::leftButtonModifier);
}

void DesktopWindow::release (juce::Point<int> position)
{
    sendMouse (position, {});
}

void DesktopWindow::click (juce::Point<int> position)
{
    press (position);
    release (position);
}

void DesktopWindow::doubleClick (juce::Point<int> position)
{
    click (position);
    // JUCE recognises the double click itself, from two presses close in time and place.
    click (position);
}

void DesktopWindow::moveMouse (juce::Point<int> position)
{
    // The same event as release(): it is a plain move only if no button was down before.
    sendMouse (position, {});
}

void DesktopWindow::pressKey (const juce::KeyPress& key)
{
    getPeer()->handleKeyPress (key);
}

void DesktopWindow::type (const juce::String& text)
{
    for (auto character : text)
        getPeer()->handleKeyPress ((int) character, character);
}

void DesktopWindow::dispatchMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
