#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Follows a component as its window on screen does, without a window: every
// repaint the component or its children ask for is collected, and each frame
// redraws only those areas into a picture that keeps the rest from earlier
// frames. A change that no repaint covered leaves the picture different from
// a fresh drawing of the whole component.
class RepaintedScreen
{
public:
    // The component must be visible (a hidden one asks for nothing), and on the
    // desktop where children move (JUCE repaints a move only when it shows).
    explicit RepaintedScreen (juce::Component&);
    ~RepaintedScreen();

    // The areas asked for since the last frame, in the component's coordinates.
    const juce::RectangleList<int>& pendingAreas() const { return pending; }

    // Redraws the pending areas; what the drawing asks for waits for the next frame.
    void drawFrame();

    const juce::Image& picture() const { return screen; }
    juce::Image fullDrawing() const;

    // Pixels of the picture that differ from a fresh full drawing by more than
    // the smoothing of an edge at the border of a redrawn area.
    int pixelsDifferingFromFullDrawing() const;

private:
    struct Recorder;

    juce::Component::SafePointer<juce::Component> component;
    juce::RectangleList<int> pending;
    juce::Image screen;
};
