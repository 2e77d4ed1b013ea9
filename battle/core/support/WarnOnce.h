#pragma once

#include <string_view>

namespace Kestrix {

/// For faults of content that a battle meets again and again: each distinct text reaches the engine's log once.
void WarnOnce(std::string_view message);

} // namespace Kestrix
