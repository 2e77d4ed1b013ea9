#pragma once

namespace Testing {

/// Counts the calling thread's `operator new` calls from its construction on.
class AllocationCounter {
public:
    AllocationCounter();
    long Count() const;

private:
    long _start;
};

} // namespace Testing
