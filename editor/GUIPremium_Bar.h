#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A horizontal bar with a handle: a click or drag puts the handle under the
// mouse; a double click (or alt-click) returns it to its resting value.
class GUIPremium_Bar : public juce::Slider
{
public:
    // Which part of the bar is filled: from the left edge to the handle, or
    // from the handle to the right edge.
    enum class FilledPart { belowHandle, aboveHandle };

    GUIPremium_Bar (juce::AudioProcessorParameter* parameter, juce::Colour barColour,
                    FilledPart filledPart, double restingValue);
    ~GUIPremium_Bar() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    juce::AudioProcessorParameter* parameter;
    juce::Colour barColour;

private:
    FilledPart filledPart;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIPremium_Bar)
};

// The high-cut filter's corner (parameter "hicut"): the part to the right of
// the handle, the frequencies that are cut, is filled. Rests at 20 kHz.
class GUIPremium_Hicut : public GUIPremium_Bar
{
public:
    explicit GUIPremium_Hicut (juce::AudioProcessorParameter* parameterToShow)
        : GUIPremium_Bar (parameterToShow, juce::Colour (0xffffffff), FilledPart::aboveHandle, 1.0)
    {
    }
};

// Warm saturation amount (parameter "saturation"): filled up to the handle.
// Rests at none.
class GUIPremium_Saturation : public GUIPremium_Bar
{
public:
    explicit GUIPremium_Saturation (juce::AudioProcessorParameter* parameterToShow)
        : GUIPremium_Bar (parameterToShow, juce::Colour (0xfff57948), FilledPart::belowHandle, 0.0)
    {
    }
};
