#pragma once

#include <functional>

namespace Engine::MainThread {

bool IsCurrent();
/// From any thread: runs `work` at the start of the next frame, in the order posted. Off the main thread it must
/// capture no handle, list or callback.
void Post(std::function<void()> work);
/// For the frame loop.
void RunPosted();

} // namespace Engine::MainThread
