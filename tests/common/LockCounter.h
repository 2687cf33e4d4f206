#pragma once

#include <cstdint>

// Counts the mutex locks the calling thread takes while an instance is alive.
// Linking LockCounter.cpp into a test executable replaces pthread_mutex_lock
// and pthread_mutex_trylock for the whole process, which every lock of JUCE's
// (CriticalSection, and with it the timer list and the message queue) and of
// the standard library goes through; each counts and then hands over to the C
// library's own. Other threads, and this thread outside the window, are not
// counted. Windows do not nest.
class LockCounter
{
public:
    LockCounter() noexcept;
    ~LockCounter() noexcept;

    void stop() noexcept;

    std::int64_t locks() const noexcept { return lockCount; }

    // Called by the replaced lock functions.
    static void recordLock() noexcept;

private:
    std::int64_t lockCount = 0;

    LockCounter (const LockCounter&) = delete;
    LockCounter& operator= (const LockCounter&) = delete;
};
