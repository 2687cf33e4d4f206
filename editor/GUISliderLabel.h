#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

class TextSliderEditBox;

// Shows the value of one parameter, with its unit, beside the control that sets
// it. The text comes from the parameter's own conversion. A 16 ms timer keeps it
// current while the label is visible; a double click opens a text box over the
// label for typing a value.
class GUISliderLabel : public juce::Label,
                       public juce::Slider::Listener,
                       public juce::Timer,
                       public juce::AudioProcessorParameter::Listener
{
public:
    explicit GUISliderLabel (juce::AudioProcessorParameter& parameter);
    ~GUISliderLabel() override;

    void mouseDoubleClick (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    void sliderValueChanged (juce::Slider*) override;
    void timerCallback() override;

    // Shows the parameter's text of this normalised value, one blank and its unit.
    void updateText (float normalisedValue);
    // Follows this slider from now on; the label refreshes when it moves.
    void setSlider (juce::Slider&);

    static constexpr int maximumValueTextLength = 16;
    static constexpr int refreshIntervalMs = 16;

    // Set by any change notification and by a typed entry; the next tick re-renders.
    std::atomic<bool> needsUpdate { false };

private:
    juce::Component::SafePointer<juce::Slider> slider;
    juce::AudioProcessorParameter* parameter;
    std::shared_ptr<TextSliderEditBox> editBox;  // made by the first double click
    float lastShownValue = -1.0e9f;              // normalised; no value matches it at first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUISliderLabel)
};
