#pragma once

#include <functional>

namespace Testing {

/// How often `work` calls `operator new`. Unlike AllocationCounter it leaves out malloc, which the graphics driver
/// calls for every draw.
long CountNewCalls(const std::function<void()>& work);

} // namespace Testing
