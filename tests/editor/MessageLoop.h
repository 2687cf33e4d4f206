#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// Runs the message loop until isDone says so, or the time-out passes (then false).
inline bool runMessageLoopUntil (const std::function<bool()>& isDone, int timeoutMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! isDone())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    return true;
}
