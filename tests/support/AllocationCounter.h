#pragma once

#include <cstddef>

namespace Testing {

/// The bytes that the heap holds for the program now, the allocator's own bookkeeping aside.
std::size_t HeapInUse();

/// Counts the calling thread's `operator new` calls from its construction on.
class AllocationCounter {
public:
    AllocationCounter();
    long Count() const;

private:
    long _start;
};

} // namespace Testing
