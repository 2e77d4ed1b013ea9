#pragma once

#include <functional>

/// A benchmark gives one figure, nearly always a ratio of two times measured in the same run.
namespace Bench {

/// Declare one at namespace scope. `measure` gets a fresh headless engine with 1/60 s frames.
struct Figure {
    Figure(const char* name, double (*measure)());
};

/// The seconds that one call takes: the best of several batches of `calls` calls.
double SecondsPerCall(int calls, const std::function<void()>& work);

} // namespace Bench
