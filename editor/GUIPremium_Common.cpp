/*
 * Shared drawing and parameter-writing steps for the panel's controls. Painting code gets its look
 * from customLookOf, stops on null, and draws the background before its own content. Edits write
 * through setNotifyingHost, which writeAsGesture wraps for one-shot changes, and call record
 * afterwards.
 */
#include "editor/GUIPremium_Common.h"

#include "editor/GUIUndoRedo.h"

namespace GUIPremium
{
CustomLookAndFeel* customLookOf (juce::Component& component)
{
    return dynamic_cast<CustomLookAndFeel*> (&component.getLookAndFeel());
}

float cornerOf (const CustomLookAndFeel& look)
{
    return 2.0f * look.cornerSize;
}

void fillBackground (juce::Graphics& g, const juce::Component& component, const CustomLookAndFeel& look)
{
    g.setColour (look.backgroundColour);
    g.fillRoundedRectangle (component.getLocalBounds().toFloat(), cornerOf (look));
}

juce::Font centredTextFont (const juce::Component& component)
{
    // A control 30 pixels high gets a 20 pixel font, so the text scales with the editor.
    return juce::Font ((float) component.getHeight() * 2.0f / 3.0f);
}

void drawCentredText (juce::Graphics& g, const juce::Component& component, const juce::String& text,
                      juce::Colour colour, bool useEllipsis)
{
    g.setColour (colour);
    g.setFont (centredTextFont (component));
    g.drawText (text, component.getLocalBounds(), juce::Justification::centred, useEllipsis);
}

void setNotifyingHost (juce::AudioProcessorParameter& parameter, float value)
{
    // The value is stored before listeners hear of it, so one that reads the parameter back finds
    // the new value.
    parameter.setValue (value);
    parameter.sendValueChangedMessageToListeners (value);
}

void writeAsGesture (juce::AudioProcessorParameter& parameter, float value)
{
    parameter.beginChangeGesture();
    setNotifyingHost (parameter, value);
    parameter.endChangeGesture();
}

void record (GUIUndoRedo* undoHistory, juce::Slider* slider)
{
    // This only restarts the history's 30 ms delay. The step is built later from a comparison of
    // all parameters, so a null slider is fine here.
    if (undoHistory != nullptr)
        undoHistory->sliderDragEnded (slider);
}
} // namespace GUIPremium
