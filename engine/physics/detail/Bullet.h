/*
 * Copies vectors, rotations and shape poses between the engine's types and Bullet's by value,
 * component by component.
 */
#pragma once

#include "engine/physics/detail/Shape.h"

#include <LinearMath/btTransform.h>

namespace Engine::PhysicsDetail {

inline btVector3 ToBullet(Vector3 v)
{
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform PoseOf(const Shape& shape)
{
    const Quaternion q = shape.rotation;
    // Bullet takes the rotation first, then the origin; the pose carries nothing of the shape's
    // size.
    return btTransform({q.x, q.y, q.z, q.w}, ToBullet(shape.center));
}

} // namespace Engine::PhysicsDetail
