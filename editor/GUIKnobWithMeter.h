#pragma once

#include "editor/GUIKnob.h"

#include <atomic>

// A knob with a thin level ring on its outer rim, in the room the value band
// leaves free. The editor's meter timer feeds it through setMeterLevel.
class GUIKnobWithMeter : public GUIKnob
{
public:
    GUIKnobWithMeter (juce::Colour fillColour, juce::Colour railColour, juce::AudioProcessorParameter& parameter);

    // level: the proportion 0 .. 1 of a full turn the ring covers.
    void setMeterLevel (float level);

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Colour meterColour;
    juce::Path meterPath;
    float meterLevel = 0.0f;           // level last shown; the meter timer eases from it
    std::atomic<bool> meterReady { false };  // the ring is drawn once it has been built

private:
    juce::Path ringBetween (float fromLevel, float toLevel) const;
    void repaintRingBetween (float level1, float level2);
    juce::Rectangle<int> ringArea (float fromLevel, float toLevel) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIKnobWithMeter)
};
