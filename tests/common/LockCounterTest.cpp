// The counter must see the locks JUCE and the standard library take, or a test
// that finds none proves nothing.

#include "LockCounter.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

TEST (LockCounter, CountsTheLocksOfJuceAndTheStandardLibraryOnThisThreadOnly)
{
    struct Case { const char* what; void (*use)(); std::int64_t locks; };
    // Static storage lets the lambdas below use both locks without capturing them, which keeps
    // them convertible to plain function pointers.
    static juce::CriticalSection section;
    static std::mutex mutex;
    // The try cases expect 1 because an attempt counts like a lock, while unlocking is not
    // counted. In the last case join() makes sure the other thread has taken its lock before the
    // count is read, so 0 means that it was ignored and not that it came late.
    const Case cases[] = {
        { "nothing",                      [] {}, 0 },
        { "CriticalSection",              [] { const juce::ScopedLock lock (section); }, 1 },
        { "CriticalSection::tryEnter",    [] { if (section.tryEnter()) section.exit(); }, 1 },
        { "std::mutex",                   [] { const std::lock_guard<std::mutex> lock (mutex); }, 1 },
        { "std::mutex::try_lock",         [] { if (mutex.try_lock()) mutex.unlock(); }, 1 },
        { "another thread's locks",       [] { std::thread ([] { const juce::ScopedLock lock (section); }).join(); }, 0 },
    };

    for (const auto& c : cases)
    {
        LockCounter counter;
        c.use();
        counter.stop();
        EXPECT_EQ (counter.locks(), c.locks) << c.what;
    }
}
