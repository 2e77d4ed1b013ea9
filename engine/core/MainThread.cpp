/*
 * Queues work under a lock and runs it in batches. RunPosted takes the whole queue out first, so
 * work may itself post without deadlock; that waits for the next call.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

#include <mutex>
#include <unistd.h>

namespace Engine::MainThread {
namespace {

std::mutex lock;
std::vector<std::function<void()>> posted;

std::vector<std::function<void()>> TakePosted()
{
    const std::lock_guard guard(lock);
    return std::exchange(posted, {});
}

const ResetHook reset([] { TakePosted(); });

} // namespace

bool IsCurrent()
{
    // On Linux, only the main thread's id equals the process id.
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

void Post(std::function<void()> work)
{
    const std::lock_guard guard(lock);
    posted.push_back(std::move(work));
}

void RunPosted()
{
    for (const auto& work : TakePosted())
        Guarded(work);
}

} // namespace Engine::MainThread
