/*
 * Paints the slider's value as text and leaves dragging to juce::Slider. The edit box is built up
 * front on the same parameter and stays hidden; a double click only makes it visible, replacing
 * the slider's own double-click handling.
 */
#include "editor/GUIPremium_Percent.h"

#include "editor/GUIPremium_Common.h"

#include <cmath>

GUIPremium_Percent::GUIPremium_Percent (juce::AudioProcessorParameter* parameterToShow)
    : parameter (parameterToShow), editBox (parameterToShow)
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 1, 1);
    setRange (0.0, 1.0);
    addChildComponent (editBox);
}

GUIPremium_Percent::~GUIPremium_Percent() = default;

void GUIPremium_Percent::mouseDoubleClick (const juce::MouseEvent&)
{
    editBox.setVisible (true);
}

void GUIPremium_Percent::paint (juce::Graphics& g)
{
    auto* look = GUIPremium::customLookOf (*this);

    if (look == nullptr)
        return;

    GUIPremium::fillBackground (g, *this, *look);
    GUIPremium::drawCentredText (g, *this, shownText(), look->accentColour, true);
}

juce::String GUIPremium_Percent::shownText() const
{
    // Rounds to the nearest whole percent, halves upwards: 0.374 gives 37% and 0.375 gives 38%.
    return juce::String ((int) std::floor (getValue() * 100.0 + 0.5)) + "%";
}
