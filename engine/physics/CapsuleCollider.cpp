/*
 * Builds a world-space capsule from a radius, a full height and a local axis. The direction
 * indexes both the scale and the table of turns, so its setter admits only 0 to 2.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/types/Type.h"

#include <stdexcept>

namespace Engine {
namespace {

// Sine and cosine of 45 degrees, the half angle of a quarter turn.
constexpr float HalfRoot2 = 0.70710678f;
/// Turns the y axis onto each of the three.
constexpr Quaternion UpToAxis[] = {{0, 0, -HalfRoot2, HalfRoot2}, {}, {HalfRoot2, 0, 0, HalfRoot2}};

} // namespace

ENGINE_TYPE(CapsuleCollider, Collider);

void CapsuleCollider::Describe(Type<CapsuleCollider>& type)
{
    type.Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius, ScriptAndTemplate)
        .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight, ScriptAndTemplate)
        .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection, ScriptAndTemplate);
}

void CapsuleCollider::SetDirection(int axis)
{
    if (axis < 0 || axis > 2)
        throw std::invalid_argument("a capsule's direction is 0, 1 or 2");
    _direction = axis;
    OnResized();
}

PhysicsDetail::Shape CapsuleCollider::ComputeShape() const
{
    const Transform& transform = GetTransform();
    const Vector3 scale = PhysicsDetail::Abs(transform.LossyScale());
    // The wider cross axis counts: along y, scale (1, 2, 3) gives 0.5 * max(3, 1) = 1.5.
    const float radius = std::abs(_radius) * std::max(scale[(_direction + 1) % 3], scale[(_direction + 2) % 3]);
    // Height 2 and radius 0.5 leave 1 - 0.5 = 0.5; a height too small for its caps leaves a
    // sphere.
    const float halfLength = std::max(0.0f, _height * scale[_direction] / 2 - radius);
    return PhysicsDetail::Shape::Capsule(transform.TransformPoint(Center()),
                                         transform.Rotation() * UpToAxis[_direction], halfLength, radius);
}

} // namespace Engine
