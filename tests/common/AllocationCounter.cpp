/*
 * Counts heap calls by replacing the malloc family and the global operator new and delete for the
 * whole process, each replacement passing on to glibc. A thread-local pointer names the counter
 * whose window is open: constructing a counter sets it, stop() clears it, and the record functions
 * do nothing while it is null. The C++ operators go to the __libc_ functions directly instead of
 * through the replaced malloc, so one new is counted once. An allocation is recorded before the
 * block is requested, so a failed request counts too.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <new>

// glibc's own allocator under its internal names: the replacements below count
// and then hand over to it, so every block still comes from and returns to glibc.
extern "C"
{
void* __libc_malloc (std::size_t) noexcept;
void* __libc_calloc (std::size_t, std::size_t) noexcept;
void* __libc_realloc (void*, std::size_t) noexcept;
void* __libc_memalign (std::size_t, std::size_t) noexcept;
void  __libc_free (void*) noexcept;
}

namespace
{
// Being per thread, the pointer and the counts behind it need no atomics. The constant null
// initialiser lets allocations made before main read it without waiting for a constructor.
thread_local AllocationCounter* openWindow = nullptr;

// Size 0 becomes 1 because operator new must return a non-null pointer even for an empty request,
// and allocateOrThrow takes null to mean failure.
void* allocateOrNull (std::size_t size) noexcept
{
    AllocationCounter::recordAllocation();
    return __libc_malloc (size == 0 ? 1 : size);
}

// The arguments change places here: __libc_memalign takes the alignment first.
void* allocateAlignedOrNull (std::size_t size, std::size_t alignment) noexcept
{
    AllocationCounter::recordAllocation();
    return __libc_memalign (alignment, size == 0 ? 1 : size);
}

// Shared by free and the delete operators. Null returns before the count, since deleting null
// gives nothing back and would otherwise show up as a release without an allocation.
void release (void* pointer) noexcept
{
    if (pointer == nullptr)
        return;

    AllocationCounter::recordDeallocation();
    __libc_free (pointer);
}

// operator new's contract: retry through the new-handler, then throw.
template <typename Allocate>
void* allocateOrThrow (Allocate allocate)
{
    // The loop ends with a block, with bad_alloc when no handler is installed, or with whatever
    // the handler throws. The handler is fetched again each round because it may have installed
    // another. Each attempt records an allocation: two failures followed by a success count 3.
    for (;;)
    {
        if (auto* pointer = allocate())
            return pointer;

        auto handler = std::get_new_handler();

        if (handler == nullptr)
            throw std::bad_alloc();

        handler();
    }
}
} // namespace

AllocationCounter::AllocationCounter() noexcept   { openWindow = this; }
AllocationCounter::~AllocationCounter() noexcept  { stop(); }

// The comparison makes a second call harmless, so the destructor may follow an explicit stop().
// The counts stay in the object and can still be read.
void AllocationCounter::stop() noexcept
{
    if (openWindow == this)
        openWindow = nullptr;
}

void AllocationCounter::recordAllocation() noexcept
{
    if (openWindow != nullptr)
        ++openWindow->allocationCount;
}

void AllocationCounter::recordDeallocation() noexcept
{
    if (openWindow != nullptr)
        ++openWindow->deallocationCount;
}

//==============================================================================
extern "C"
{
void* malloc (std::size_t size) noexcept
{
    AllocationCounter::recordAllocation();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    AllocationCounter::recordAllocation();
    // Both factors are passed on unmultiplied, which leaves the overflow check on their product to
    // glibc.
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, std::size_t size) noexcept
{
    // Every call counts as one event: (null, 16) is an allocation, (p, 0) a release, and resizing
    // p to 32 bytes one allocation with no release, even if the block moves.
    if (pointer != nullptr && size == 0)
        AllocationCounter::recordDeallocation();
    else
        AllocationCounter::recordAllocation();

    return __libc_realloc (pointer, size);
}

void free (void* pointer) noexcept
{
    release (pointer);
}

// aligned_alloc and posix_memalign come through here and are counted here, so they must not record
// anything themselves.
void* memalign (std::size_t alignment, std::size_t size) noexcept
{
    AllocationCounter::recordAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    return memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
{
    // With 8-byte pointers, 4 fails the first test, while 24 passes it and fails the second (24 &
    // 23 is 16). A rejected alignment leaves *result untouched and counts nothing.
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    *result = memalign (alignment, size);
    return *result != nullptr ? 0 : ENOMEM;
}
}

//==============================================================================
void* operator new (std::size_t size)   { return allocateOrThrow ([size] { return allocateOrNull (size); }); }
void* operator new[] (std::size_t size) { return allocateOrThrow ([size] { return allocateOrNull (size); }); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept   { return allocateOrNull (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull (size); }

void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow ([=] { return allocateAlignedOrNull (size, (std::size_t) alignment); });
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow ([=] { return allocateAlignedOrNull (size, (std::size_t) alignment); });
}

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAlignedOrNull (size, (std::size_t) alignment);
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAlignedOrNull (size, (std::size_t) alignment);
}

// All forms can share release() because glibc's free takes blocks from malloc and memalign alike
// and needs neither their size nor their alignment.
void operator delete (void* pointer) noexcept                                    { release (pointer); }
void operator delete[] (void* pointer) noexcept                                  { release (pointer); }
void operator delete (void* pointer, std::size_t) noexcept                       { release (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept                     { release (pointer); }
void operator delete (void* pointer, const std::nothrow_t&) noexcept             { release (pointer); }
void operator delete[] (void* pointer, const std::nothrow_t&) noexcept           { release (pointer); }
void operator delete (void* pointer, std::align_val_t) noexcept                  { release (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept                { release (pointer); }
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept     { release (pointer); }
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept   { release (pointer); }
void operator delete (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept   { release (pointer); }
void operator delete[] (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { release (pointer); }
