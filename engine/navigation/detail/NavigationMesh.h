#pragma once

#include "engine/physics/detail/Shape.h"

#include <memory>
#include <span>

class dtNavMesh;

namespace Engine {

class NavigationSurface;

using NavigationMesh = std::shared_ptr<dtNavMesh>;

/// Null when nothing is walkable.
NavigationMesh BakeNavigationMesh(std::span<const PhysicsDetail::Shape> shapes, const NavigationSurface& settings);

} // namespace Engine
