#pragma once

#include "editor/GimpedSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

class GUIFourButtons;
class GUIUndoRedo;

// The detection band (parameters "freqLo" and "freqHi") as a strip between two
// handles. A handle drag moves one edge (through that edge's hidden slider), a
// drag between the handles moves the whole band, a double click resets an edge,
// or both when it lands beside the handles.
class GUIPremium_FrequencyRange : public juce::Component,
                                  public juce::AudioProcessorParameter::Listener,
                                  public juce::Slider::Listener
{
public:
    GUIPremium_FrequencyRange (juce::AudioProcessorParameter* lowParameter,
                               juce::AudioProcessorParameter* highParameter);
    ~GUIPremium_FrequencyRange() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override;
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    GimpedSlider lowSlider, highSlider;  // one per band edge, normalised
    juce::AudioProcessorParameter* lowParameter;
    juce::AudioProcessorParameter* highParameter;
    GUIUndoRedo* undoHistory = nullptr;  // set by the editor
    juce::Colour handleColour;
    // The two handles as drawn last, in local coordinates: also their hit zones.
    juce::Rectangle<float> lowHandle, highHandle;
    GUIFourButtons* fourButtons = nullptr;  // set by the editor; may stay null
    // A band drag: where it started (normalised) and whether its gestures are open.
    float dragCentre = 0.0f, dragHalfWidth = 0.0f;
    bool draggingBand = false, gestureStarted = false;

private:
    void updateHandles();
    void updateClickInterception (juce::Point<float> mousePosition);
    void writeEdge (juce::AudioProcessorParameter&, GimpedSlider&, float value);
    void resetEdge (juce::AudioProcessorParameter&, GimpedSlider&);
    void resynchroniseFourButtons();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIPremium_FrequencyRange)
};
