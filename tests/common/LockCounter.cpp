#include "LockCounter.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>

namespace
{
thread_local LockCounter* openWindow = nullptr;

using LockFunction = int (*) (pthread_mutex_t*);

// The C library's function of that name, looked up on first use: a lock may be
// taken before any static constructor of this file has run.
LockFunction nextDefinitionOf (std::atomic<LockFunction>& slot, const char* name) noexcept
{
    auto function = slot.load (std::memory_order_acquire);

    if (function == nullptr)
    {
        function = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, name));
        slot.store (function, std::memory_order_release);
    }

    return function;
}

std::atomic<LockFunction> libraryLock { nullptr };
std::atomic<LockFunction> libraryTryLock { nullptr };
} // namespace

LockCounter::LockCounter() noexcept   { openWindow = this; }
LockCounter::~LockCounter() noexcept  { stop(); }

void LockCounter::stop() noexcept
{
    if (openWindow == this)
        openWindow = nullptr;
}

void LockCounter::recordLock() noexcept
{
    if (openWindow != nullptr)
        ++openWindow->lockCount;
}

extern "C"
{
int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    LockCounter::recordLock();
    return nextDefinitionOf (libraryLock, "pthread_mutex_lock") (mutex);
}

int pthread_mutex_trylock (pthread_mutex_t* mutex) noexcept
{
    LockCounter::recordLock();
    return nextDefinitionOf (libraryTryLock, "pthread_mutex_trylock") (mutex);
}
}
