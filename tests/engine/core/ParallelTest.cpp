#include "engine/core/Parallel.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace std::chrono_literals;

long ThreadsOfThisProcess()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

TEST(Parallel, TheFirstUseStartsEveryWorkerSoThatNoLaterOneAllocates)
{
    std::atomic<int> done = 0;
    const auto shortWork = [&](int) { ++done; };
    {
        // As when a job is timed on few threads: the workers that the limit leaves out start when it is lifted.
        const tbb::global_control two(tbb::global_control::max_allowed_parallelism, 2);
        Engine::ParallelFor(2, 1, shortWork);
    }
    Engine::ParallelFor(2, 1, shortWork); // The first use with every worker allowed.
    const long threads = ThreadsOfThisProcess();

    // Work that keeps every worker busy wakes ones that short work never needed. Starting one allocates on the
    // thread that offered the work.
    const Testing::AllocationCounter allocations;
    for (int round = 0; round < 20; ++round)
        Engine::ParallelFor(64, 1, [&](int) {
            std::this_thread::sleep_for(200us);
            ++done;
        });
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_LE(ThreadsOfThisProcess(), threads) << "a worker started after the first use";
    EXPECT_EQ(done, 2 * 2 + 20 * 64);
}

} // namespace
