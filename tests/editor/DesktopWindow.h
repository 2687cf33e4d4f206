#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A real top-level window on the display for the tests that need a peer:
// keyboard focus, presses that reach the desktop's global mouse listeners, a
// showing control. Mouse events and keys go in through the window's peer, as
// the system's would, and the system's pointer follows the mouse events.
class DesktopWindow : public juce::Component
{
public:
    explicit DesktopWindow (juce::Rectangle<int> screenBounds = { 100, 100, 480, 320 });
    ~DesktopWindow() override;

    void paint (juce::Graphics&) override;

    // A press and release at a point of this window.
    void click (juce::Point<int> position);
    void doubleClick (juce::Point<int> position);
    void press (juce::Point<int> position);
    void release (juce::Point<int> position);
    void moveMouse (juce::Point<int> position);
    void pressKey (const juce::KeyPress&);
    void type (const juce::String& text);

    // Lets the message loop deliver what is posted (text-box notifications,
    // focus callbacks) for a short while.
    static void dispatchMessages (int milliseconds = 40);

private:
    void sendMouse (juce::Point<int> position, juce::ModifierKeys buttons);
};
