#pragma once

#include "engine/core/math/Vector.h"

namespace Engine {
class BoxCollider;
class Collider;
} // namespace Engine

/// The distances by which the AI judges its ranges.
namespace GeometryHelper {

/// To a box as PointOBBDistance has it; to any other collider's world bounds.
float ClosestDistance(Engine::Collider& collider, Vector3 pos);
/// The distance to the box's nearest point `q`, stretched as if measured toward the box's position. 0 inside the box.
float PointOBBDistance(Engine::BoxCollider& box, Vector3 pos, Vector3& q);

} // namespace GeometryHelper
