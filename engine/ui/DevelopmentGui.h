#pragma once

#include "engine/core/math/Geometry.h"

#include <string_view>

namespace Engine::DevelopmentGui {

/// Shows a button over everything for this frame; call it from a per-frame callback. `area` is in pixels from the TOP
/// left. True in the frame in which a press that began on it is released on it.
bool Button(Rect area, std::string_view label);

} // namespace Engine::DevelopmentGui
