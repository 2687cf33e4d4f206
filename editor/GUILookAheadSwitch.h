#pragma once

#include "editor/GUISliderLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The sliding on/off switch of the look-ahead parameter. Its slider value is
// the switch: 0 off, 1 on; 0.5 and above counts as on.
class GUILookAheadSwitch : public juce::Slider
{
public:
    GUILookAheadSwitch();
    ~GUILookAheadSwitch() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void valueChanged() override;

    bool isOn() const { return getValue() >= 0.5; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUILookAheadSwitch)
};

// The framed box around the look-ahead switch, with its title above and the
// switch's value text beside it. The editor owns the switch and makes it a
// child of the box.
class GUILookAheadBox : public juce::Component
{
public:
    explicit GUILookAheadBox (juce::AudioProcessorParameter& lookAheadParameter);
    ~GUILookAheadBox() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    GUILookAheadSwitch* lookAheadSwitch = nullptr;  // not owned
    juce::Label titleLabel;                         // "Lookahead"
    GUISliderLabel valueLabel;                      // follows the switch

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUILookAheadBox)
};
