#include "editor/SliderAndProcessorValueLinker.h"

SliderAndProcessorValueLinker::SliderAndProcessorValueLinker (juce::AudioProcessorParameter* parameterToLink,
                                                              juce::Slider* sliderToLink)
    : parameter (parameterToLink), slider (sliderToLink)
{
    parameter->addListener (this);
    slider->addListener (this);
    slider->setValue (parameter->getValue(), juce::dontSendNotification);
    slider->valueChanged();
}

SliderAndProcessorValueLinker::~SliderAndProcessorValueLinker()
{
    // Off the parameter's list first: a writer on another thread may start the
    // timer until then.
    parameter->removeListener (this);
    slider->removeListener (this);
    stopTimer();
}

void SliderAndProcessorValueLinker::parameterValueChanged (int, float)
{
    // Only the change that raises the flag starts the timer: isTimerRunning would
    // be an unguarded read from this thread. Starting it again while it runs
    // only moves its next tick, which stays within one interval.
    if (! pending.exchange (true))
        startTimer (pickUpIntervalMs);
}

void SliderAndProcessorValueLinker::parameterGestureChanged (int, bool) {}

void SliderAndProcessorValueLinker::timerCallback()
{
    if (pending.exchange (false))
    {
        showParameterValue();
        return;
    }

    stopTimer();

    // A change that raised the flag after the exchange above may have restarted
    // the timer just before stopTimer; it must not be left unshown.
    if (pending.load())
        startTimer (pickUpIntervalMs);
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
