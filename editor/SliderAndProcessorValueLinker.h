#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// Ties one slider to one parameter in both directions. A slider move is written
// to the parameter at once, with host notification; a drag is one host gesture.
// A parameter change from any writer, on any thread, only raises a flag: host
// automation calls in on the audio thread, where nothing may start a timer,
// take a lock or post a message. A timer that runs on the message thread for
// the linker's whole life looks at the flag and copies the value into the
// slider without notifying the slider's listeners, so nothing is written back
// and a burst of changes costs one slider update. The slider's value is the
// normalised value (0 to 1). The owner makes and destroys the linker on the
// message thread, and destroys it before the slider.
class SliderAndProcessorValueLinker : public juce::Timer,
                                      public juce::AudioProcessorParameter::Listener,
                                      public juce::Slider::Listener
{
public:
    SliderAndProcessorValueLinker (juce::AudioProcessorParameter* parameter, juce::Slider* slider);
    ~SliderAndProcessorValueLinker() override;

    void timerCallback() override;
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    // Whether a parameter change waits for the next tick to reach the slider.
    bool isChangePending() const noexcept { return pending.load(); }

    static constexpr int pickUpIntervalMs = 60;

private:
    void showParameterValue();

    std::atomic<bool> pending { false };  // a parameter change not yet shown on the slider
    juce::AudioProcessorParameter* parameter;
    juce::Slider* slider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderAndProcessorValueLinker)
};
