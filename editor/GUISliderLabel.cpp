/*
 * Keeps a label's text in step with a parameter. Notifications only raise needsUpdate; the timer,
 * which runs while the label is visible, renders the text from the parameter's current value. The
 * slider is followed to notice changes, and supplies the text only once, in setSlider.
 */
#include "editor/GUISliderLabel.h"

#include "editor/TextSliderEditBox.h"

GUISliderLabel::GUISliderLabel (juce::AudioProcessorParameter& parameterToShow)
    : juce::Label ({}, {}), parameter (&parameterToShow)
{
}

GUISliderLabel::~GUISliderLabel()
{
    // The safe pointer turns null if the slider is destroyed first, so the label and slider may go
    // in either order.
    if (slider != nullptr)
        slider->removeListener (this);
}

void GUISliderLabel::setSlider (juce::Slider& sliderToFollow)
{
    slider = &sliderToFollow;
    sliderToFollow.addListener (this);
    updateText ((float) sliderToFollow.getValue());
    needsUpdate = true;
}

// One blank between value and unit, also for units that carry their own
// leading blank (" dB"), and none after a value without a unit: the label's
// room is small.
void GUISliderLabel::updateText (float normalisedValue)
{
    const auto value = TextSliderEditBox::valueText (*parameter, normalisedValue, maximumValueTextLength);
    setText ((value + " " + parameter->getLabel().trimStart()).trimEnd(), juce::dontSendNotification);
    repaint();
}

// Setting an atomic flag is all that happens here, so a notification from another thread does not
// touch the label's text.
void GUISliderLabel::parameterValueChanged (int, float)   { needsUpdate.exchange (true); }
void GUISliderLabel::parameterGestureChanged (int, bool)  { needsUpdate.exchange (true); }
void GUISliderLabel::sliderValueChanged (juce::Slider*)   { needsUpdate.exchange (true); }

void GUISliderLabel::visibilityChanged()
{
    if (isVisible())
        startTimer (refreshIntervalMs);
    else
        stopTimer();
}

void GUISliderLabel::timerCallback()
{
    const auto value = parameter->getValue();
    // While slider and parameter disagree, the text is rendered again on each tick, even without a
    // notification.
    const auto sliderShowsValue = slider == nullptr || slider->getValue() == (double) value;

    if (! needsUpdate && sliderShowsValue && lastShownValue == value)
        return;

    // Cleared before rendering, so a notification that arrives during updateText survives until
    // the next tick.
    needsUpdate.exchange (false);
    lastShownValue = value;
    updateText (value);
}

void GUISliderLabel::mouseDoubleClick (const juce::MouseEvent&)
{
    // The box is built once and reused; font and look are passed on at each opening because the
    // label's may have changed.
    if (editBox == nullptr)
    {
        editBox = std::make_shared<TextSliderEditBox> (parameter);
        addChildComponent (*editBox);
    }

    editBox->setFont (getFont());
    editBox->setLookAndFeel (&getLookAndFeel());
    editBox->setVisible (true);
    editBox->repaint();
}
