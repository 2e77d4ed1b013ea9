/*
 * Turns the box's size and centre into the world-space shape that Collider asks for through
 * ComputeShape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(BoxCollider, Collider);

void BoxCollider::Describe(Type<BoxCollider>& type)
{
    type.Property("size", &BoxCollider::Size, &BoxCollider::SetSize, ScriptAndTemplate);
}

PhysicsDetail::Shape BoxCollider::ComputeShape() const
{
    const Transform& transform = GetTransform();
    // The box takes half sizes: size 2 under scale 3 gives 3.
    return PhysicsDetail::Shape::Box(transform.TransformPoint(Center()), transform.Rotation(),
                                     Vector3::Scale(_size, transform.LossyScale()) / 2);
}

} // namespace Engine
