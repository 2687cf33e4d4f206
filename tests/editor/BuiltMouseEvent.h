#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A mouse event on a component, built by hand as the component would be sent it.
inline juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<float> position = {}, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {},
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now,
                             clicks, false);
}
