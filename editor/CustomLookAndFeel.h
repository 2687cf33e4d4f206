#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The one look of everything the editor shows: its own widgets, the JUCE
// buttons it uses, popup menus, tooltips, alert windows and dialogs. Dark, with
// a warm gold accent; popup menus are black on white.
class CustomLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeel (juce::Colour background, juce::Colour accent, juce::Colour panel);

    // Font and corner sizes follow the editor's width.
    void setEditorWidth (float width);

    float scaledWidth = 1.106f;        // editor width x 1.106
    float cornerSize = 3.0f;           // scaledWidth x 0.004: text-button corner radius
    float menuFontHeight = 14.0f;      // popup items are measured in this height
    float menuItemHeight = 30.0f;
    float menuSeparatorHeight = 1.625f;
    juce::Font regularFont;            // the editor puts Lato Regular here
    juce::Font boldFont;               // and Lato Bold here
    juce::Colour accentColour;
    juce::Colour backgroundColour;
    juce::Colour panelColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel)
};
