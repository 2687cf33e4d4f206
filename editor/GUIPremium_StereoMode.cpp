/*
 * A two-state switch built on a slider. A click flips the value, writes it to the parameter within
 * one gesture and asks for an undo step, while parameterValueChanged takes over values set
 * elsewhere. Text and toggling share isMidSide, so a click always leaves the state shown.
 */
#include "editor/GUIPremium_StereoMode.h"

#include "editor/GUIPremium_Common.h"

namespace
{
bool isMidSide (double value)
{
    return value >= 0.5;
}
} // namespace

GUIPremium_StereoMode::GUIPremium_StereoMode (juce::AudioProcessorParameter* parameterToShow)
    : parameter (parameterToShow)
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 1, 1);
    // Clicks only: on JUCE's default range the wheel would step past the parameter's values.
    setScrollWheelEnabled (false);
}

GUIPremium_StereoMode::~GUIPremium_StereoMode() = default;

void GUIPremium_StereoMode::mouseDown (const juce::MouseEvent&)
{
    // An in-between value counts as the nearer state, with 0.5 as mid/side: 0.3 toggles to 1 and
    // 0.7 to 0.
    const auto toggled = isMidSide (getValue()) ? 0.0f : 1.0f;

    parameter->beginChangeGesture();
    GUIPremium::setNotifyingHost (*parameter, toggled);
    // Slider listeners are told later through the message queue, not inside this gesture.
    setValue (toggled, juce::sendNotificationAsync);
    parameter->endChangeGesture();

    GUIPremium::record (undoHistory, nullptr);
    repaint();
}

void GUIPremium_StereoMode::paint (juce::Graphics& g)
{
    auto* look = GUIPremium::customLookOf (*this);

    if (look == nullptr)
        return;

    GUIPremium::fillBackground (g, *this, *look);
    GUIPremium::drawCentredText (g, *this, shownText(), look->accentColour, true);
}

juce::String GUIPremium_StereoMode::shownText() const
{
    return isMidSide (getValue()) ? "mid | side" : "left | right";
}

void GUIPremium_StereoMode::parameterValueChanged (int, float newValue)
{
    setValue (newValue, juce::dontSendNotification);
}
