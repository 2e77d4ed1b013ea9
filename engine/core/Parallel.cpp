#include "engine/core/Parallel.h"

#include "engine/core/Reset.h"

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

namespace Engine {
namespace {

/// Holds the worker pool from its first use until the engine shuts down, which waits for its threads to end.
tbb::task_scheduler_handle workers;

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
    if (!workers)
        workers = tbb::task_scheduler_handle(tbb::attach{});
    const tbb::blocked_range<int> all(0, count, static_cast<std::size_t>(std::max(batchSize, 1)));
    tbb::parallel_for(all, [=](const tbb::blocked_range<int>& batch) { run(job, batch.begin(), batch.end()); });
}

} // namespace Engine
