#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// Drives the message loop of the test thread, which owns the message manager,
// so that timers and asynchronous messages run as they would in a host.
namespace MessageLoop
{
    inline void runFor (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    // Runs the loop in small steps until the condition holds; false when it
    // still does not after the timeout, which is generous for a busy machine.
    inline bool runUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 10000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() >= end)
                return false;
            runFor (1);
        }

        return true;
    }
}
