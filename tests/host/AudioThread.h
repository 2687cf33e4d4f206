#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <thread>

// Runs the work on a thread of its own while this (the message) thread keeps
// dispatching, so that what the plug-in posts to the message thread is handled.
inline void runOnAudioThread (const std::function<void()>& work)
{
    std::atomic<bool> finished { false };
    std::thread audioThread ([&] { work(); finished = true; });

    while (! finished)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    audioThread.join();
}
