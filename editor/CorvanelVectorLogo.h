#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The maker's logo: three filled shapes drawn in the unit square and stretched
// to the component's bounds.
class CorvanelLogo : public juce::Component
{
public:
    CorvanelLogo();
    ~CorvanelLogo() override;

    void paint (juce::Graphics&) override;

    juce::Path logoPath;               // in the unit square
    juce::Colour fillColour;           // the editor sets white
    juce::Colour outlineColour;        // transparent: no outline is drawn
    float outlineThickness = 0.0f;     // in unit-square units

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvanelLogo)
};
