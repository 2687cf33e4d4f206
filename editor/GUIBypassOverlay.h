#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The shade over the controls while the plug-in is bypassed (and while the
// about page is open). It lets every click through.
class GUIBypassOverlay : public juce::Component
{
public:
    GUIBypassOverlay();

    void paint (juce::Graphics&) override;

    juce::Colour colour;  // drawn at alpha 0xbf

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIBypassOverlay)
};
