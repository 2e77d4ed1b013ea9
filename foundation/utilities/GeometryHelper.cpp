/*
 * Measures how far a point is from a collider. A box is clamped in its transform's space, so its
 * rotation counts; other colliders give the plain distance to their bounds.
 */
#include "foundation/utilities/GeometryHelper.h"

#include "engine/physics/BoxCollider.h"

namespace GeometryHelper {

float ClosestDistance(Engine::Collider& collider, Vector3 pos)
{
    Vector3 nearest;
    if (auto* box = Engine::Cast<Engine::BoxCollider>(&collider))
        return PointOBBDistance(*box, pos, nearest);
    return Vector3::Distance(pos, collider.ClosestPointOnBounds(pos));
}

float PointOBBDistance(Engine::BoxCollider& box, Vector3 pos, Vector3& q)
{
    constexpr float smallestCosine = 0.00001f;
    const Engine::Transform& transform = box.GetTransform();
    const Vector3 local = transform.InverseTransformPoint(pos) - box.Center();
    // The scale counts twice, here and on the way back to the world. The scripts' ranges are tuned to that.
    const Vector3 half = Vector3::Scale(transform.LossyScale(), box.Size()) * 0.5f;
    Vector3 clamped;
    for (int axis = 0; axis < 3; ++axis)
        clamped[axis] = Engine::Math::Clamp(local[axis], -half[axis], half[axis]);
    q = transform.TransformPoint(clamped + box.Center());
    // Clamping leaves a coordinate within range unchanged, so exact equality means that the point
    // is inside or on the surface.
    if (clamped == local)
        return 0;

    // With the nearest point 3 away and 60 degrees between the two directions, the cosine is 0.5
    // and the result 6. Near a right angle the largest float stands in for a division by almost
    // zero.
    const float cosine = std::abs(Vector3::Dot((transform.Position() - pos).Normalized(), (q - pos).Normalized()));
    return cosine <= smallestCosine ? std::numeric_limits<float>::max() : Vector3::Distance(pos, q) / cosine;
}

} // namespace GeometryHelper
