#pragma once

#include "engine/core/math/Geometry.h"

#include <optional>

namespace Engine {

class Navigation {
public:
    static void Describe(Type<Navigation>& type);

    /// The nearest walkable point within `maxDistance`. None without a NavigationSurface in the scene.
    static std::optional<Vector3> SamplePosition(Vector3 point, float maxDistance);
};

} // namespace Engine
