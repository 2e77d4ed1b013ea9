/*
 * Counts calls of operator new made by the current thread while a piece of work runs. Under the
 * address sanitizer a hook sees every allocation and looks through the stack for operator new;
 * otherwise AllocationCounter does the counting.
 */
#include "tests/support/NewCounter.h"

#include "tests/support/AllocationCounter.h"

#ifdef __SANITIZE_ADDRESS__

#include <dlfcn.h>
#include <execinfo.h>
#include <string_view>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));

namespace {

// Kept per thread, so allocations on other threads do not count, not even those of threads that
// the work starts.
thread_local bool counting = false;
thread_local long calls = 0;

/// The sanitizer keeps its own operators, so only the stack tells which one allocates.
bool IsInsideNew()
{
    constexpr int Depth = 8;
    // The mangled names of new and new[] start with _Znw and _Zna.
    constexpr std::string_view MangledNew = "_Zn";
    void* frames[Depth];
    for (int i = 0, count = backtrace(frames, Depth); i < count; ++i)
        if (Dl_info info;
            dladdr(frames[i], &info) && info.dli_sname && std::string_view(info.dli_sname).starts_with(MangledNew))
            return true;
    return false;
}

void OnAllocation(const volatile void*, std::size_t)
{
    if (!counting)
        return;
    counting = false; // Reading the stack may allocate.
    calls += IsInsideNew();
    counting = true;
}

} // namespace

long Testing::CountNewCalls(const std::function<void()>& work)
{
    // The static installs the hooks once per process. They stay in place afterwards, and the flag
    // makes them idle between counts.
    [[maybe_unused]] static const int installed = __sanitizer_install_malloc_and_free_hooks(&OnAllocation, [](auto) {});
    calls = 0;
    counting = true;
    work();
    counting = false;
    return calls;
}

#else

long Testing::CountNewCalls(const std::function<void()>& work)
{
    const AllocationCounter allocations;
    work();
    return allocations.Count();
}

#endif
