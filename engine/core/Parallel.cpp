#include "engine/core/Parallel.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

void Engine::Detail::RunBatches(int count, int batchSize, void (*run)(const void*, int, int), const void* job)
{
    if (count <= batchSize) {
        run(job, 0, count);
        return;
    }
    const tbb::blocked_range<int> all(0, count, static_cast<std::size_t>(std::max(batchSize, 1)));
    tbb::parallel_for(all, [=](const tbb::blocked_range<int>& batch) { run(job, batch.begin(), batch.end()); });
}
