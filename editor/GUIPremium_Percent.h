#pragma once

#include "editor/TextSliderEditBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A small dark field that shows its normalised value as a whole percentage.
// Dragging right or up raises it; a double click opens typed entry for its
// parameter over the field.
class GUIPremium_Percent : public juce::Slider
{
public:
    explicit GUIPremium_Percent (juce::AudioProcessorParameter* parameter);
    ~GUIPremium_Percent() override;

    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // What paint writes: the value as a whole percentage, "37%".
    juce::String shownText() const;

    juce::AudioProcessorParameter* parameter;
    TextSliderEditBox editBox;  // hidden until a double click

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIPremium_Percent)
};

// Dry/wet blend of the de-esser (parameter "mix").
class GUIPremium_Mix : public GUIPremium_Percent
{
public:
    using GUIPremium_Percent::GUIPremium_Percent;
};

// How strongly the two channels share their de-essing (parameter "stereolink").
class GUIPremium_StereoLink : public GUIPremium_Percent
{
public:
    using GUIPremium_Percent::GUIPremium_Percent;
};
