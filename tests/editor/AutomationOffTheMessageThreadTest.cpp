#include "AllocationCounter.h"
#include "LockCounter.h"
#include "tests/editor/MessageLoop.h"
#include "tests/editor/PluginEditorFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

// Host automation reaches the editor's parameter listeners on the audio
// thread, inside the plug-in wrapper's process call. There they may only
// raise a flag: starting a timer takes the timer list's lock (and may grow
// the list and wake the timer thread), posting a message takes the message
// queue's, and either can keep the audio thread waiting on the message thread.
namespace
{
struct ThreadCounts
{
    std::int64_t locks = 0, allocations = 0;
};

// Automation as JUCE's VST3 wrapper plays it: each value set, then the
// parameter's listeners told. Every parameter but the meter goes to both ends
// of its range and between them, in rounds a little apart, while the message
// thread runs its loop and the editor's timers tick.
ThreadCounts playAutomationOnAnotherThread (VelmoraAudioProcessor& processor)
{
    ThreadCounts counts;
    std::atomic<bool> done { false };

    std::thread audio ([&]
    {
        constexpr float values[] = { 0.0f, 1.0f, 0.37f, 0.5f, 0.999f, 0.001f, 0.8f };
        LockCounter locks;
        AllocationCounter allocations;

        for (int round = 0; round < 40; ++round)
        {
            for (const auto value : values)
            {
                for (int index = 0; index < ParameterSet::meter; ++index)
                {
                    processor.params[index]->setValue (value);
                    processor.params[index]->sendValueChangedMessageToListeners (value);
                }
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }

        locks.stop();
        allocations.stop();
        counts = { locks.locks(), allocations.allocations() };
        done = true;
    });

    EXPECT_TRUE (MessageLoop::runUntil ([&] { return done.load(); }));
    audio.join();
    return counts;
}

// What JUCE's own notification costs is measured with no editor open: the
// open editor may add nothing to it.
TEST_F (PluginEditorTest, AutomationOnTheAudioThreadTakesNoLockAndAllocatesNothingForTheEditor)
{
    const auto withoutEditor = playAutomationOnAnotherThread (processor);

    auto& e = openEditor();
    MessageLoop::runFor (100);
    const auto withEditor = playAutomationOnAnotherThread (processor);

    EXPECT_EQ (withEditor.locks, withoutEditor.locks);
    EXPECT_EQ (withEditor.allocations, withoutEditor.allocations);
    EXPECT_EQ (withEditor.allocations, 0);

    // The message thread still brings every value to its control.
    ASSERT_TRUE (MessageLoop::runUntil ([&]
    {
        for (const auto& [index, control] : e.linkedControls())
            if ((float) control->getValue() != processor.params[index]->getValue())
                return false;
        return true;
    }));
}
}
