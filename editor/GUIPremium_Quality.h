#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class GUIUndoRedo;

// The over-sampling factor (parameter "oversample"), "1X" to "16X"; a click
// offers the five factors in a popup menu.
class GUIPremium_Quality : public juce::Slider
{
public:
    explicit GUIPremium_Quality (juce::AudioProcessorParameter* parameter);
    ~GUIPremium_Quality() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // What paint writes: the factor of the value, "1X" to "16X".
    juce::String shownText() const;

    juce::AudioProcessorParameter* parameter;
    GUIUndoRedo* undoHistory = nullptr;  // set by the editor

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIPremium_Quality)
};
