/*
 * Keeps a slider and a parameter in step: slider callbacks write straight through, while a
 * parameter callback sets a flag that the next timer tick turns into a slider update.
 */
#include "editor/SliderAndProcessorValueLinker.h"

SliderAndProcessorValueLinker::SliderAndProcessorValueLinker (juce::AudioProcessorParameter* parameterToLink,
                                                              juce::Slider* sliderToLink)
    : parameter (parameterToLink), slider (sliderToLink)
{
    parameter->addListener (this);
    slider->addListener (this);
    slider->setValue (parameter->getValue(), juce::dontSendNotification);
    // setValue without notification does not call valueChanged, so it is called by hand to let the
    // slider react.
    slider->valueChanged();
    startTimer (pickUpIntervalMs);
}

SliderAndProcessorValueLinker::~SliderAndProcessorValueLinker()
{
    // Off the parameter's list first: a writer on another thread may raise the
    // flag until then.
    parameter->removeListener (this);
    slider->removeListener (this);
    stopTimer();
}

static_assert (std::atomic<bool>::is_always_lock_free, "the audio thread raises the flag and must not wait");

void SliderAndProcessorValueLinker::parameterValueChanged (int, float)
{
    pending.store (true);
}

void SliderAndProcessorValueLinker::parameterGestureChanged (int, bool) {}

void SliderAndProcessorValueLinker::timerCallback()
{
    // The flag is cleared before the value is read, so a change that lands in between raises it
    // again for the next tick.
    if (pending.exchange (false))
        showParameterValue();
}

void SliderAndProcessorValueLinker::showParameterValue()
{
    slider->setValue ((double) parameter->getValue(), juce::dontSendNotification);
    slider->repaint();
    slider->valueChanged();
}

void SliderAndProcessorValueLinker::sliderValueChanged (juce::Slider*)
{
    const auto value = (float) slider->getValue();
    // setValue alone tells no listener; the call after it does, this linker included, so the next
    // tick shows what the parameter stored.
    parameter->setValue (value);
    parameter->sendValueChangedMessageToListeners (value);
}

void SliderAndProcessorValueLinker::sliderDragStarted (juce::Slider*)
{
    parameter->beginChangeGesture();
}

void SliderAndProcessorValueLinker::sliderDragEnded (juce::Slider*)
{
    parameter->endChangeGesture();
}
