#pragma once

#include <string>

namespace Testing {

/// For a test that this machine cannot run, such as one that takes root or a kernel feature: skips it with `reason`.
/// Under CI=true it fails instead, since the machine that CI runs on must run every test, and a skip there would hide
/// what it lost. Return at once after it: `return SkipUnlessCi("...");`.
void SkipUnlessCi(const std::string& reason);

} // namespace Testing
