#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Headless helpers for the controls' tests: built mouse events, and pictures
// of a component painted (with its children) into an image.
namespace ComponentPictures
{
    // A single left-button event at a position in the component's own coordinates.
    juce::MouseEvent mouseEventAt (juce::Component&, juce::Point<float> position,
                                   juce::ModifierKeys = juce::ModifierKeys::leftButtonModifier);

    // Presses and releases the left button over the component's centre.
    void click (juce::Component&);

    // The component and its children painted over a transparent background.
    juce::Image paint (juce::Component&, float scale = 1.0f);

    // Writes the component, painted over the given background and scaled up so
    // that small controls can be inspected, as <name>.png in the pictures folder.
    void write (juce::Component&, const juce::String& name, juce::Colour background, float scale = 4.0f);

    // Largest alpha of any pixel inside the area.
    int maxAlpha (const juce::Image&, juce::Rectangle<int> area);
}
