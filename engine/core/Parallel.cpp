#include "engine/core/Parallel.h"

#include "engine/core/Reset.h"

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace Engine {
namespace {

/// Holds the worker pool from its first use until the engine shuts down, which waits for its threads to end.
tbb::task_scheduler_handle workers;

/// The pool starts a worker only when work waits for one, and starting it allocates on the thread that gave the work.
/// So the first use holds one piece of work for each worker until all have come, and later frames allocate nothing.
/// A machine too busy to start them all within the bound just starts the rest later.
void StartEveryWorker()
{
    // The arena's concurrency does not heed a limit that the process has set, and waiting for workers beyond it would
    // take the whole bound.
    const auto limit = tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism);
    const int threads = static_cast<int>(std::min<std::size_t>(tbb::this_task_arena::max_concurrency(), limit));
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::atomic<int> arrived = 0;
    tbb::parallel_for(
        tbb::blocked_range<int>(0, threads, 1),
        [&](const tbb::blocked_range<int>&) {
            ++arrived;
            while (arrived < threads && std::chrono::steady_clock::now() < bound)
                std::this_thread::yield();
        },
        tbb::simple_partitioner());
}

void JoinWorkers()
{
    if (workers)
        tbb::finalize(workers);
}

const ResetHook joinWorkers(&JoinWorkers);

} // namespace

void Detail::RunBatches(int count, int batchSize, void (*run)(const void*, int, int), const void* job)
{
    if (count <= batchSize) {
        run(job, 0, count);
        return;
    }
    if (!workers) {
        workers = tbb::task_scheduler_handle(tbb::attach{});
        StartEveryWorker();
    }
    const tbb::blocked_range<int> all(0, count, static_cast<std::size_t>(std::max(batchSize, 1)));
    tbb::parallel_for(all, [=](const tbb::blocked_range<int>& batch) { run(job, batch.begin(), batch.end()); });
}

} // namespace Engine
