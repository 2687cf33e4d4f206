#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <vector>

// The fit of the texts a window shows: each text measured in the font it is
// drawn in and compared with the room it is drawn in.
namespace TextFit
{
    struct ShownText
    {
        juce::String control;         // who shows it
        juce::String text;
        juce::Font font;
        juce::Rectangle<float> room;  // where it is laid out, in the drawing component's coordinates
        juce::Justification justification = juce::Justification::centred;
        juce::Rectangle<float> clip;  // what the drawing component shows of it
        float smallestSqueeze = 1.0f; // how far the drawing may narrow the text to fit (1: not at all)
    };

    // JUCE's labels narrow a text that is too wide before they cut it to "...";
    // a text may count on a slight squeeze, no more.
    constexpr float slightSqueeze = 0.9f;

    // Names for the components of a window, used in the descriptions.
    using Names = std::map<const juce::Component*, juce::String>;

    // Every text that the window and its showing children draw: labels,
    // text buttons, the feature panel's own texts and the A/B copy button.
    std::vector<ShownText> textsShownBy (juce::Component& window, const Names& = {});

    // A label's text as the look draws it.
    ShownText labelText (juce::Label&, const juce::String& control);

    // "control: "text" needs W across in a room of W x H" (or "is cut at the
    // top or bottom"), or empty when the text fits: across in its font's
    // width, upright with its ink inside what the component shows.
    juce::String misfit (const ShownText&);

    // The misfits among the texts, one a line.
    juce::String misfits (const std::vector<ShownText>&);
}
