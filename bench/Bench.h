#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

/// A benchmark gives one figure, nearly always a ratio of two times measured in the same run.
namespace Bench {

/// Declare one at namespace scope. `measure` gets a fresh headless engine with 1/60 s frames, in a process of its own.
struct Figure {
    Figure(const char* name, double (*measure)());
};

/// Several figures that one piece of work gives, in the order of their names.
struct Figures {
    Figures(std::initializer_list<const char*> names, std::vector<double> (*measure)());
};

/// Runs work that makes errors on purpose, such as the reports of a damaged file: an error or exception whose text
/// holds one of `expected` is neither printed nor makes the figure fail, and each of them must be logged. Any other
/// error still fails the figure, and so does an exception out of `work`.
void ExpectingErrors(const std::vector<std::string>& expected, const std::function<void()>& work);

/// The processor time that this process has used so far, in seconds. Unlike the wall clock, it does not run on
/// while other programs on the machine have the processor.
double ProcessorSeconds();

/// The seconds that one call takes: the best of several batches of `calls` calls, in processor time.
double SecondsPerCall(int calls, const std::function<void()>& work);

/// `measured()` over `against()`, where each gives seconds. Both are taken `rounds` times, in turns, so that a busy
/// spell of the machine does not fall on one side alone, and the best of each side is kept. Each measurement runs in a
/// process of its own that starts from the caller's state, so every round does the same work from the same start.
double BestRatio(int rounds, const std::function<double()>& measured, const std::function<double()>& against);

} // namespace Bench
