// The counter must see every way of reaching the heap, or a test that finds no
// allocation proves nothing.

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace
{
// Keeps the optimiser from eliding an allocation whose result is unused.
void* volatile sink = nullptr;

// An alignment of 64 is above what plain operator new promises, so new and delete on this type
// select the std::align_val_t overloads. The sixteen floats fill the 64 bytes exactly.
struct alignas (64) OverAligned
{
    float values[16];
};
} // namespace

// Each use must allocate once and release once before it returns, because one expected pair, 1 and
// 1, serves the whole table. A new case that allocates twice would need its own expected counts.
// The lambdas capture nothing, so they convert to plain function pointers.
TEST (AllocationCounter, CountsEveryFormOfNewDeleteAndTheMallocFamily)
{
    struct Case { const char* what; void (*use)(); };
    const Case cases[] = {
        { "new / delete",                     [] { auto* p = new int (1); sink = p; delete p; } },
        { "new[] / delete[]",                 [] { auto* p = new int[8]; sink = p; delete[] p; } },
        { "nothrow new / delete",             [] { auto* p = new (std::nothrow) int (1); sink = p; delete p; } },
        { "nothrow new[] / delete[]",         [] { auto* p = new (std::nothrow) int[8]; sink = p; delete[] p; } },
        { "aligned new / delete",             [] { auto* p = new OverAligned; sink = p; delete p; } },
        { "aligned new[] / delete[]",         [] { auto* p = new OverAligned[2]; sink = p; delete[] p; } },
        { "make_unique",                      [] { auto p = std::make_unique<double> (1.0); sink = p.get(); } },
        { "vector growth",                    [] { std::vector<int> v; v.push_back (1); sink = v.data(); } },
        { "malloc / free",                    [] { auto* p = std::malloc (16); sink = p; std::free (p); } },
        { "calloc / free",                    [] { auto* p = std::calloc (4, 4); sink = p; std::free (p); } },
        { "realloc (null) / realloc (0)",     [] { auto* p = std::realloc (nullptr, 16); sink = p; sink = std::realloc (p, 0); } },
        { "aligned_alloc / free",             [] { auto* p = std::aligned_alloc (64, 64); sink = p; std::free (p); } },
        { "posix_memalign / free",            [] { void* p = nullptr; (void) posix_memalign (&p, 64, 64); sink = p; std::free (p); } },
    };

    for (const auto& c : cases)
    {
        AllocationCounter counter;
        c.use();
        counter.stop();
        EXPECT_EQ (counter.allocations(), 1) << c.what;
        EXPECT_EQ (counter.deallocations(), 1) << c.what;
    }
}

// The other thread is started before the counter exists, because constructing a std::thread
// allocates on the calling thread and would be counted. It then waits for windowOpen, so that its
// own allocation falls inside this thread's window.
TEST (AllocationCounter, CountsOnlyItsOwnThreadAndOnlyInsideTheWindow)
{
    std::atomic<bool> windowOpen { false }, otherThreadDone { false };
    std::thread other ([&]
    {
        while (! windowOpen)
            std::this_thread::yield();

        auto p = std::make_unique<int[]> (64);
        sink = p.get();
        otherThreadDone = true;
    });

    AllocationCounter counter;
    windowOpen = true;

    // Waiting on the flag proves that the other allocation has happened before the window closes,
    // and spinning on an atomic touches no heap itself.
    while (! otherThreadDone)
        std::this_thread::yield();

    counter.stop();
    // The counter is still alive here, so this allocation and its release show that stop() alone
    // ends the counting.
    auto afterTheWindow = std::make_unique<int> (2);
    sink = afterTheWindow.get();
    afterTheWindow.reset();
    other.join();

    EXPECT_EQ (counter.allocations(), 0);
    EXPECT_EQ (counter.deallocations(), 0);
}
