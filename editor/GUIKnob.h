#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A rotary knob for one parameter: a ring (the rail), a band that sweeps
// clockwise from six o'clock as the value rises, and a short radial pointer.
// The geometry lives in the unit square and is scaled to the bounds when
// painted, so the knob is round when its bounds are square. Its value is the
// parameter's normalised value (0 .. 1).
class GUIKnob : public juce::Slider
{
public:
    GUIKnob (juce::Colour fillColour, juce::Colour railColour, juce::AudioProcessorParameter& parameter);

    // Both thicknesses are in unit coordinates; rebuilds the whole geometry.
    void setRailThickness (float railThickness, float rimThickness);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void valueChanged() override;

protected:
    float railThickness = 0.14f;
    float rimThickness = 0.14f;    // the band leaves rim x 0.05 / 0.14 free at the outer edge

public:
    bool showValueText = false;

protected:
    juce::Font valueFont { 16.0f };
    juce::Colour fillColour;       // band, pointer and value text
    juce::Colour railColour;
    juce::Path valueArc;
    juce::Path rail;
    juce::Range<float> pointerRange;  // inner and outer radius of the pointer
    juce::Line<float> pointerLine;
    juce::AudioProcessorParameter& parameter;

public:
    juce::String valueSuffix;

private:
    void buildRail();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIKnob)
};
