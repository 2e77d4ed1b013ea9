#pragma once

#include <string>

namespace Testing {

/// A template with a working widget of that class, for those that need more around them than chance provides.
/// Empty for any other class.
std::string RigFor(const std::string& className);

} // namespace Testing
