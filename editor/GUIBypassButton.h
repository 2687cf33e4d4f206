#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class GUIUndoRedo;

// The power-symbol toggle of the bypass parameter. Its slider value is the
// switch (0 off, 1 on; 0.5 and above counts as on); while bypassed, the icon
// pulses once a second and the editor's bypass overlay is shown.
class GUIBypassButton : public juce::Slider,
                        public juce::Timer
{
public:
    GUIBypassButton();
    ~GUIBypassButton() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void valueChanged() override;
    void timerCallback() override;

    bool isOn() const { return getValue() >= 0.5; }

    // The icon's opacity for the current state and pulse phase.
    float iconAlpha() const;

    juce::Path powerIcon;                      // in the unit square, y downwards
    juce::Component* bypassOverlay = nullptr;  // not owned; shown while bypassed
    float pulsePhase = 0.0f;                   // in [0, 1): one pulse per unit
    GUIUndoRedo* undoHistory = nullptr;        // not owned; told after each toggle

    static constexpr int pulseIntervalMs = 60;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIBypassButton)
};
