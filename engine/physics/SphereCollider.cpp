/*
 * Builds the world-space sphere as a capsule of no length.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(SphereCollider, Collider);

void SphereCollider::Describe(Type<SphereCollider>& type)
{
    type.Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius, ScriptAndTemplate);
}

PhysicsDetail::Shape SphereCollider::ComputeShape() const
{
    const Transform& transform = GetTransform();
    // Without Abs a mirrored axis would lose to a smaller one: radius 0.5 under scale (1, -4, 2)
    // gives 0.5 * 4 = 2.
    const Vector3 scale = PhysicsDetail::Abs(transform.LossyScale());
    return PhysicsDetail::Shape::Capsule(transform.TransformPoint(Center()), transform.Rotation(), 0,
                                         _radius * std::max({scale.x, scale.y, scale.z}));
}

} // namespace Engine
