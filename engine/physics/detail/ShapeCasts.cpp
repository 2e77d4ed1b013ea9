#include "engine/physics/detail/Shape.h"
#include "engine/physics/detail/TriangleMesh.h"

#include <algorithm>

namespace Engine::PhysicsDetail {
namespace {

// The ray tests answer the distance at which the ray enters, or Miss.
constexpr float Miss = Math::Infinity;
constexpr float Parallel = 1e-10f;

/// Works from the point of closest approach, which stays exact for a ray from far away.
float RayToBall(Vector3 fromCenter, Vector3 direction, float radius)
{
    const float sqrSpeed = direction.SqrMagnitude();
    if (sqrSpeed < Parallel)
        return Miss;
    const float closest = -Vector3::Dot(fromCenter, direction) / sqrSpeed;
    const float depth = radius * radius - (fromCenter + direction * closest).SqrMagnitude();
    return closest < 0 || depth < 0 ? Miss : closest - std::sqrt(depth / sqrSpeed);
}

/// For a ray that starts outside.
float RayToCapsule(const Ray& ray, Vector3 center, Vector3 arm, float radius)
{
    const Vector3 from = ray.origin - center;
    const float armSqrLength = arm.SqrMagnitude();
    if (armSqrLength < Parallel)
        return RayToBall(from, ray.direction, radius);

    const float fromAlong = Vector3::Dot(from, arm) / armSqrLength;
    const float directionAlong = Vector3::Dot(ray.direction, arm) / armSqrLength;
    const float toSide = RayToBall(from - arm * fromAlong, ray.direction - arm * directionAlong, radius);
    if (toSide != Miss && toSide >= 0 && std::abs(fromAlong + directionAlong * toSide) <= 1)
        return toSide;
    return std::min(RayToBall(from - arm, ray.direction, radius), RayToBall(from + arm, ray.direction, radius));
}

/// Negative for a ray that starts inside. `enteredAxis` is that of the face.
float RayToBox(const Ray& ray, Vector3 halfSize, int& enteredAxis)
{
    float enter = -Miss, leave = Miss;
    for (int axis = 0; axis < 3; ++axis) {
        const float speed = ray.direction[axis];
        if (std::abs(speed) < Parallel) {
            if (std::abs(ray.origin[axis]) > halfSize[axis])
                return Miss;
            continue;
        }
        const float farFace = std::copysign(halfSize[axis], speed);
        if (const float toNearFace = (-farFace - ray.origin[axis]) / speed; toNearFace > enter) {
            enter = toNearFace;
            enteredAxis = axis;
        }
        leave = std::min(leave, (farFace - ray.origin[axis]) / speed);
    }
    return enter <= leave && leave >= 0 ? enter : Miss;
}

float RayToEdges(const Ray& ray, Vector3 halfSize, float radius)
{
    float nearest = Miss;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 arm;
        arm[axis] = halfSize[axis];
        for (int edge = 0; edge < 4; ++edge) {
            Vector3 center = halfSize - arm;
            center[(axis + 1) % 3] *= edge & 1 ? -1 : 1;
            center[(axis + 2) % 3] *= edge & 2 ? -1 : 1;
            nearest = std::min(nearest, RayToCapsule(ray, center, arm, radius));
        }
    }
    return nearest;
}

bool StartsOn(const Sweep& sweep, float sqrDistance)
{
    return sqrDistance <= (sweep.radius + Skin) * (sweep.radius + Skin);
}

std::optional<SweepHit> CastAtCapsule(const Sweep& sweep, const Shape& capsule)
{
    const float distance = RayToCapsule(sweep.ray, capsule.center, capsule.arm, capsule.radius + sweep.radius);
    if (distance > sweep.length || StartsOn(sweep, SqrDistance(capsule, sweep.ray.origin)))
        return std::nullopt;
    const Vector3 center = sweep.ray.PointAt(distance);
    const Vector3 normal = (center - ClosestOnAxis(capsule, center)).Normalized();
    return SweepHit{distance, center - normal * sweep.radius, normal};
}

/// The sphere's centre meets the box grown by the radius: on a flat face, or else on a rounded edge.
std::optional<SweepHit> CastAtBox(const Sweep& sweep, const Shape& box)
{
    const Ray ray{box.ToLocal(sweep.ray.origin), box.rotation.Inverse() * sweep.ray.direction};
    int axis = 0;
    float distance = RayToBox(ray, box.halfSize + Vector3::One * sweep.radius, axis);
    if (distance > sweep.length || StartsOn(sweep, (ray.origin - ClampToBox(ray.origin, box.halfSize)).SqrMagnitude()))
        return std::nullopt;

    Vector3 center = ray.PointAt(distance);
    const auto withinFace = [&](int side) { return std::abs(center[side % 3]) <= box.halfSize[side % 3]; };
    Vector3 normal;
    if (sweep.radius == 0 || (distance >= 0 && withinFace(axis + 1) && withinFace(axis + 2))) {
        normal[axis] = -Math::Sign(ray.direction[axis]);
    } else {
        distance = RayToEdges(ray, box.halfSize, sweep.radius);
        if (distance > sweep.length)
            return std::nullopt;
        center = ray.PointAt(distance);
        normal = (center - ClampToBox(center, box.halfSize)).Normalized();
    }
    return SweepHit{distance, box.ToWorld(ClampToBox(center, box.halfSize)), box.rotation * normal};
}

std::optional<SweepHit> CastAtMesh(const Sweep& sweep, const Shape& mesh)
{
    if (Overlap(Shape::Sphere(sweep.ray.origin, sweep.radius + Skin), mesh))
        return std::nullopt;
    const Ray ray{mesh.ToLocal(sweep.ray.origin), mesh.rotation.Inverse() * sweep.ray.direction};
    const std::optional<SweepHit> hit = mesh.triangles->Cast({ray, sweep.radius, sweep.length});
    if (!hit)
        return std::nullopt;
    return SweepHit{hit->distance, mesh.ToWorld(hit->point), mesh.rotation * hit->normal};
}

} // namespace

std::optional<SweepHit> Cast(const Sweep& sweep, const Shape& shape)
{
    if (shape.kind == Shape::Kind::Capsule)
        return CastAtCapsule(sweep, shape);
    return shape.kind == Shape::Kind::Box ? CastAtBox(sweep, shape) : CastAtMesh(sweep, shape);
}

} // namespace Engine::PhysicsDetail
