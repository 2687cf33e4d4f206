#pragma once

#include "editor/CustomLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class GUIUndoRedo;

// What the feature panel's controls share. Every control reads the editor's
// CustomLookAndFeel from its current look (inherited from the panel and the
// editor); until it sits in the editor it has none and draws nothing.
namespace GUIPremium
{
// The component's look as a CustomLookAndFeel, or null if it is another look.
CustomLookAndFeel* customLookOf (juce::Component&);

// Corner size of the panel's rounded shapes: twice the look's corner size.
float cornerOf (const CustomLookAndFeel&);

// The dark rounded rectangle every control draws first, over its whole bounds.
void fillBackground (juce::Graphics&, const juce::Component&, const CustomLookAndFeel&);

// The font of a control's own text: the default typeface at two thirds of its height.
juce::Font centredTextFont (const juce::Component&);

// Text centred over the whole component in centredTextFont.
void drawCentredText (juce::Graphics&, const juce::Component&, const juce::String& text,
                      juce::Colour, bool useEllipsis);

// Sets a normalised value and tells the host, without a gesture of its own.
void setNotifyingHost (juce::AudioProcessorParameter&, float value);

// The same inside one change gesture: a whole edit as the host sees it.
void writeAsGesture (juce::AudioProcessorParameter&, float value);

// Makes the changes so far one undo step; a null history is skipped.
void record (GUIUndoRedo*, juce::Slider*);
} // namespace GUIPremium
