#pragma once

#include <cstdint>

// Counts the heap allocations and releases the calling thread makes while an
// instance is alive. Linking AllocationCounter.cpp into a test executable
// replaces the global operator new and delete (every form) and the malloc
// family for the whole process; modules loaded later with dlopen share them.
// Other threads, and this thread outside the window, are not counted.
//
// Nothing inside a window may report through the test framework, whose
// messages allocate: read the counts after stop() or the destructor.
// Windows do not nest.
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter() noexcept;

    void stop() noexcept;

    std::int64_t allocations() const noexcept   { return allocationCount; }
    std::int64_t deallocations() const noexcept { return deallocationCount; }

    // Called by the replaced allocation functions.
    static void recordAllocation() noexcept;
    static void recordDeallocation() noexcept;

private:
    std::int64_t allocationCount = 0;
    std::int64_t deallocationCount = 0;

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;
};
