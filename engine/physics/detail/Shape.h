#pragma once

#include "engine/core/math/Geometry.h"
#include "engine/core/math/Quaternion.h"

#include <optional>

namespace Engine::PhysicsDetail {

class ColliderIndex;
class Contacts;
class Solids;
class TriangleMesh;
struct Solid;

/// A collider's volume in world space. A sphere is a capsule of no length.
struct Shape {
    enum class Kind { Capsule, Box, Mesh };

    static Shape Sphere(Vector3 center, float radius) { return Capsule(center, {}, radius); }
    /// `arm` leads from the centre to the centre of one cap.
    static Shape Capsule(Vector3 center, Vector3 arm, float radius);
    static Shape Box(Vector3 center, Quaternion rotation, Vector3 halfSize);
    static Shape Mesh(Vector3 origin, Quaternion rotation, TriangleMesh& triangles);

    Vector3 ToLocal(Vector3 point) const { return rotation.Inverse() * (point - center); }
    Vector3 ToWorld(Vector3 point) const { return center + rotation * point; }

    Kind kind = Kind::Capsule;
    Vector3 center;
    Vector3 arm;
    float radius = 0;
    Vector3 halfSize;
    Quaternion rotation;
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

/// The point itself when it is inside. A mesh has no inside.
Vector3 ClosestPoint(const Shape& shape, Vector3 point);
/// Touching counts. Two meshes never overlap.
bool Overlap(const Shape& a, const Shape& b);
/// None when the sweep starts in or on the shape.
std::optional<SweepHit> Cast(const Sweep& sweep, const Shape& shape);

} // namespace Engine::PhysicsDetail
