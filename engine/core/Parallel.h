#pragma once

namespace Engine {

namespace Detail {
void RunBatches(int count, int batchSize, void (*run)(const void* job, int first, int end), const void* job);
}

/// Calls `job(i)` for each i in 0..count - 1 on worker threads, `batchSize` at a time, and waits for all. The job must
/// not touch handles or the scene.
template <class Job>
void ParallelFor(int count, int batchSize, const Job& job)
{
    const auto run = [](const void* erased, int first, int end) {
        for (int i = first; i < end; ++i)
            (*static_cast<const Job*>(erased))(i);
    };
    Detail::RunBatches(count, batchSize, run, &job);
}

} // namespace Engine
