#pragma once

#include "editor/GUIUndoRedo.h"
#include "editor/SliderAndProcessorValueLinker.h"
#include "engine/PluginProcessor.h"
#include "tests/editor/MessageLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

// A processor with three sliders tied to it as the editor ties its knobs: a
// linker per slider, and the undo history listening to each.
struct LinkedControls
{
    LinkedControls()
    {
        for (auto& slider : sliders)
            slider.setRange (0.0, 1.0);

        for (int i = 0; i < numSliders; ++i)
        {
            linkers.push_back (std::make_unique<SliderAndProcessorValueLinker> (processor.params[indices[i]], &sliders[i]));
            sliders[i].addListener (&history);
        }
    }

    ~LinkedControls()
    {
        for (auto& slider : sliders)
            slider.removeListener (&history);
    }

    float value (int index) const { return processor.params[index]->getValue(); }

    // A user edit, as a typed value or a double-click reset writes it.
    static void edit (juce::Slider& slider, double value) { slider.setValue (value, juce::sendNotificationSync); }

    // Runs the message loop until the pass the last trigger scheduled has run.
    void waitForPass() const
    {
        ASSERT_TRUE (MessageLoop::runUntil ([this] { return ! history.isTimerRunning(); }));
    }

    static constexpr int numSliders = 3;
    static constexpr int indices[numSliders] { ParameterSet::thresh, ParameterSet::mix, ParameterSet::output };

    VelmoraAudioProcessor processor;
    GUIUndoRedo& history = processor.undoManager;
    juce::Slider sliders[numSliders];
    juce::Slider& threshSlider = sliders[0];
    juce::Slider& mixSlider = sliders[1];
    juce::Slider& outputSlider = sliders[2];
    std::vector<std::unique_ptr<SliderAndProcessorValueLinker>> linkers;  // go before the sliders
};

// A transaction in a form the test output can print.
using Change = std::tuple<int, float, float>;

inline std::vector<Change> changesOf (const std::vector<ParameterChange>& transaction)
{
    std::vector<Change> changes;
    for (const auto& change : transaction)
        changes.emplace_back (change.parameterIndex, change.oldValue, change.newValue);
    return changes;
}

// What the host hears of one parameter: gestures and notified values, in order.
struct HostLog : juce::AudioProcessorParameter::Listener
{
    explicit HostLog (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~HostLog() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float value) override { events.push_back (valueEvent (value)); }
    void parameterGestureChanged (int, bool starting) override { events.push_back (starting ? "begin" : "end"); }

    static std::string valueEvent (float value) { return "value " + std::to_string (value); }

    juce::AudioProcessorParameter& parameter;
    std::vector<std::string> events;
};
