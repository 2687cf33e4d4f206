#pragma once

#include "editor/CustomLookAndFeel.h"
#include "resources/EmbeddedFonts.h"

// The editor's look as the editor sets it up: its palette, the Lato fonts and
// sizes for a window of the given width.
struct EditorLook
{
    static constexpr juce::uint32 background = 0xff1b1b1b, accent = 0xffbfa575, panel = 0xff252526;

    explicit EditorLook (float editorWidth = 738.0f)
    {
        look.setEditorWidth (editorWidth);
        look.regularFont = juce::Font (EmbeddedFonts::latoRegular()).withHeight (14.0f);
        look.boldFont = juce::Font (EmbeddedFonts::latoBold()).withHeight (14.0f);
    }

    CustomLookAndFeel look { juce::Colour (background), juce::Colour (accent), juce::Colour (panel) };
};
