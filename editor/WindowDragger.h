#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A strip that moves its window while the mouse drags it. A timer keeps the
// window under the mouse while the button is held, even when the mouse leaves
// the strip faster than the window follows.
class WindowDragger : public juce::Component,
                      private juce::Timer
{
public:
    explicit WindowDragger (juce::Component& windowToMove);
    ~WindowDragger() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void timerCallback() override;
    void moveWindowToMouse();

    static constexpr int followIntervalMs = 100;

    juce::Component* window;
    juce::Point<float> dragOffset;   // window position minus mouse position, in screen pixels

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowDragger)
};
