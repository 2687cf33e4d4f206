#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An invisible button that turns a region of a picture into a click area.
class BlankButton : public juce::Button
{
public:
    BlankButton();

    void paintButton (juce::Graphics&, bool isMouseOver, bool isButtonDown) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlankButton)
};
