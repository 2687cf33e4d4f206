#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class GUIUndoRedo;

// How the two channels are processed (parameter "msencode"): "left | right"
// or "mid | side". A click switches between the two.
class GUIPremium_StereoMode : public juce::Slider,
                              public juce::AudioProcessorParameter::Listener
{
public:
    explicit GUIPremium_StereoMode (juce::AudioProcessorParameter* parameter);
    ~GUIPremium_StereoMode() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // What paint writes: the mode's name.
    juce::String shownText() const;

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter* parameter;
    GUIUndoRedo* undoHistory = nullptr;  // set by the editor; may stay null

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIPremium_StereoMode)
};
