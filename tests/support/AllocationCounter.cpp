#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

thread_local long allocations = 0;

} // namespace

#ifdef __SANITIZE_ADDRESS__

// The sanitizer keeps its own operators, and tells of each allocation. Calls of malloc count too.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t)
{
    ++allocations;
}

#else

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

#endif

namespace Testing {

AllocationCounter::AllocationCounter() : _start(allocations) {}

long AllocationCounter::Count() const
{
    return allocations - _start;
}

} // namespace Testing

std::size_t Testing::HeapInUse()
{
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer's heap is its own, which malloc's statistics do not see.
    return __sanitizer_get_current_allocated_bytes();
#else
    // Blocks above malloc's mapping threshold are mapped one by one, outside the arenas that `uordblks` counts, and
    // the threshold rises to the size of each such block freed: after a step that once needed large lists, the same
    // lists of the next scene lie in the arenas. Only the sum of the two stays what the program holds.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}
