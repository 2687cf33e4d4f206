#pragma once

#include "editor/CustomLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The plug-in's look with the embedded Lato fonts, installed as the default
// look (as the editor installs it) for the lifetime of the object, so that text
// measures and paints the same on every machine.
struct InstalledLook
{
    InstalledLook();
    ~InstalledLook();

    CustomLookAndFeel look;
};

inline const juce::Colour accentGold { 0xffbfa575 };
inline const juce::Colour backgroundBlack { 0xff1b1b1b };
inline const juce::Colour panelGrey { 0xff252526 };

// The component and its children painted into an image of its size.
juce::Image paintComponent (juce::Component&);

// Writes the image, laid on the panel colour, as "<name>.png" into the pictures
// folder of the build.
void savePicture (const juce::Image&, const juce::String& name);

// A left-button mouse event on the component, as JUCE would deliver it.
juce::MouseEvent mouseEventAt (juce::Component&, juce::Point<float> position, int clicks = 1,
                               juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier);

// Pixels of the image that are close to the colour (each channel within tolerance).
bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 8);
int countPixelsNear (const juce::Image&, juce::Rectangle<int> area, juce::Colour, int tolerance = 8);

// Left-most and right-most columns of the area holding a pixel near the colour; -1 when none.
juce::Range<int> columnsWith (const juce::Image&, juce::Rectangle<int> area, juce::Colour, int tolerance = 40);
