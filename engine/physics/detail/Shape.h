#pragma once

#include "engine/core/math/Geometry.h"
#include "engine/core/math/Quaternion.h"

#include <cstdint>
#include <optional>

namespace Engine::PhysicsDetail {

class ColliderIndex;
enum class Filing : std::uint8_t;
class Contacts;
class Solids;
class TriangleMesh;
struct Solid;

/// Beyond this distance from the origin, in metres, nothing is told apart.
inline constexpr float WorldLimit = 1e5f;
/// A sweep that starts this close to a shape starts on it.
inline constexpr float Skin = 1e-4f;

/// Within the world's limit; NaN gives 0.
float Bounded(float value);
Vector3 Bounded(Vector3 v);

inline Vector3 Abs(Vector3 v)
{
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}
/// Each component into [-limit, limit].
inline Vector3 ClampToBox(Vector3 v, Vector3 limit)
{
    return {Math::Clamp(v.x, -limit.x, limit.x), Math::Clamp(v.y, -limit.y, limit.y),
            Math::Clamp(v.z, -limit.z, limit.z)};
}

/// A collider's volume in world space. A sphere is a capsule of no length.
struct Shape {
    enum class Kind { Capsule, Box, Mesh };

    /// Sizes and positions are cut to a range in which the arithmetic stays finite.
    static Shape Sphere(Vector3 center, float radius) { return Capsule(center, {}, 0, radius); }
    /// Along its local y; `halfLength` leaves out the caps.
    static Shape Capsule(Vector3 center, Quaternion rotation, float halfLength, float radius);
    static Shape Box(Vector3 center, Quaternion rotation, Vector3 halfSize);
    static Shape Mesh(Vector3 origin, Quaternion rotation, TriangleMesh& triangles);

    Vector3 ToLocal(Vector3 point) const { return rotation.Inverse() * (point - center); }
    Vector3 ToWorld(Vector3 point) const { return center + rotation * point; }

    Kind kind = Kind::Capsule;
    Vector3 center;
    Quaternion rotation;
    Vector3 halfSize; ///< Of a box, or of the line inside a capsule.
    float radius = 0;
    Vector3 arm;                       ///< From a capsule's centre to the centre of one cap.
    TriangleMesh* triangles = nullptr; ///< The collider owns it.
    Bounds bounds;
};

/// A sphere moving along a ray of unit direction. With no radius it is the ray itself.
struct Sweep {
    Ray ray;
    float radius = 0;
    float length = 0;
};

struct SweepHit {
    float distance = 0;
    Vector3 point, normal;
};

/// On the line between the centres of a capsule's caps.
Vector3 ClosestOnAxis(const Shape& capsule, Vector3 point);
/// The point itself when it is inside. A mesh has no inside.
Vector3 ClosestPoint(const Shape& shape, Vector3 point);
float SqrDistance(const Shape& shape, Vector3 point);
/// Touching counts. Two meshes never overlap.
bool Overlap(const Shape& a, const Shape& b);
/// None when the sweep starts in or on the shape.
std::optional<SweepHit> Cast(const Sweep& sweep, const Shape& shape);

} // namespace Engine::PhysicsDetail
