#include "engine/physics/detail/Shape.h"

#include "engine/physics/detail/TriangleMesh.h"

#include <array>

namespace Engine::PhysicsDetail {
namespace {

constexpr float Tiny = 1e-12f;

std::array<Vector3, 3> AxesOf(Quaternion rotation)
{
    return {rotation * Vector3::Right, rotation * Vector3::Up, rotation * Vector3::Forward};
}

Vector3 RotatedExtents(Quaternion rotation, Vector3 halfSize)
{
    const auto axes = AxesOf(rotation);
    return Abs(axes[0]) * halfSize.x + Abs(axes[1]) * halfSize.y + Abs(axes[2]) * halfSize.z;
}

/// How far along an arm, from -1 to 1, a projection onto it lies.
float AlongArm(float projection, float armSqrLength)
{
    return armSqrLength > Tiny ? Math::Clamp(projection / armSqrLength, -1, 1) : 0;
}

float SqrDistanceBetweenAxes(const Shape& a, const Shape& b)
{
    const Vector3 between = b.center - a.center;
    const float aa = a.arm.SqrMagnitude();
    const float bb = b.arm.SqrMagnitude();
    const float ab = Vector3::Dot(a.arm, b.arm);
    const float onCrossing = Vector3::Dot(between, a.arm) * bb - Vector3::Dot(between, b.arm) * ab;
    const Vector3 onB = ClosestOnAxis(b, a.center + a.arm * AlongArm(onCrossing, aa * bb - ab * ab));
    return (ClosestOnAxis(a, onB) - onB).SqrMagnitude();
}

/// Along a line the squared distance to a box is convex, and its slope is linear between the planes of the faces.
float SqrDistanceFromAxisToBox(const Shape& capsule, const Shape& box)
{
    const Vector3 middle = box.ToLocal(capsule.center);
    const Vector3 arm = box.rotation.Inverse() * capsule.arm;
    const auto outside = [&](float t) {
        const Vector3 point = middle + arm * t;
        return point - ClampToBox(point, box.halfSize);
    };
    const auto slope = [&](float t) { return Vector3::Dot(outside(t), arm); };

    float low = -1, high = 1;
    if (slope(low) >= 0)
        return outside(low).SqrMagnitude();
    if (slope(high) <= 0)
        return outside(high).SqrMagnitude();
    for (int axis = 0; axis < 3; ++axis) {
        for (const float face : {-box.halfSize[axis], box.halfSize[axis]}) {
            const float t = arm[axis] != 0 ? (face - middle[axis]) / arm[axis] : low;
            if (t > low && t < high)
                (slope(t) < 0 ? low : high) = t;
        }
    }
    return outside(Math::Lerp(low, high, Math::InverseLerp(slope(low), slope(high), 0))).SqrMagnitude();
}

bool BoxesOverlap(const Shape& a, const Shape& b)
{
    const auto axesA = AxesOf(a.rotation);
    const auto axesB = AxesOf(b.rotation);
    const auto separates = [&](Vector3 direction) {
        float reach = 0;
        for (int i = 0; i < 3; ++i) {
            reach += std::abs(Vector3::Dot(axesA[i], direction)) * a.halfSize[i] +
                     std::abs(Vector3::Dot(axesB[i], direction)) * b.halfSize[i];
        }
        return std::abs(Vector3::Dot(b.center - a.center, direction)) > reach;
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(axesA[i]) || separates(axesB[i]))
            return false;
        for (const Vector3 other : axesB) {
            if (separates(Vector3::Cross(axesA[i], other).Normalized()))
                return false;
        }
    }
    return true;
}

} // namespace

float Bounded(float value)
{
    return std::isnan(value) ? 0 : Math::Clamp(value, -WorldLimit, WorldLimit);
}

Vector3 Bounded(Vector3 v)
{
    return {Bounded(v.x), Bounded(v.y), Bounded(v.z)};
}

Shape Shape::Capsule(Vector3 center, Quaternion rotation, float halfLength, float radius)
{
    Shape shape{Kind::Capsule, Bounded(center), rotation, {0, Bounded(halfLength), 0}, Bounded(std::abs(radius))};
    if (halfLength != 0)
        shape.arm = rotation * shape.halfSize;
    shape.bounds = {shape.center, Abs(shape.arm) + Vector3::One * shape.radius};
    return shape;
}

Shape Shape::Box(Vector3 center, Quaternion rotation, Vector3 halfSize)
{
    Shape shape{Kind::Box, Bounded(center), rotation, Bounded(Abs(halfSize))};
    shape.bounds = {shape.center, RotatedExtents(rotation, shape.halfSize)};
    return shape;
}

Shape Shape::Mesh(Vector3 origin, Quaternion rotation, TriangleMesh& triangles)
{
    Shape shape{Kind::Mesh, Bounded(origin), rotation};
    shape.triangles = &triangles;
    const Bounds& local = triangles.LocalBounds();
    shape.bounds = {shape.ToWorld(local.center), RotatedExtents(rotation, local.extents)};
    return shape;
}

Vector3 ClosestOnAxis(const Shape& capsule, Vector3 point)
{
    const float projection = Vector3::Dot(point - capsule.center, capsule.arm);
    return capsule.center + capsule.arm * AlongArm(projection, capsule.arm.SqrMagnitude());
}

Vector3 ClosestPoint(const Shape& shape, Vector3 point)
{
    if (shape.kind == Shape::Kind::Capsule) {
        const Vector3 onAxis = ClosestOnAxis(shape, point);
        const float distance = Vector3::Distance(point, onAxis);
        return distance <= shape.radius ? point : onAxis + (point - onAxis) * (shape.radius / distance);
    }
    const Vector3 local = shape.ToLocal(point);
    if (shape.kind == Shape::Kind::Mesh)
        return shape.ToWorld(shape.triangles->ClosestPoint(local));
    const Vector3 clamped = ClampToBox(local, shape.halfSize);
    return (clamped - local).SqrMagnitude() == 0 ? point : shape.ToWorld(clamped);
}

float SqrDistance(const Shape& shape, Vector3 point)
{
    return (ClosestPoint(shape, point) - point).SqrMagnitude();
}

bool Overlap(const Shape& a, const Shape& b)
{
    if (a.kind > b.kind)
        return Overlap(b, a);
    if (b.kind == Shape::Kind::Mesh)
        return a.kind != Shape::Kind::Mesh && b.triangles->Overlaps(b, a);
    if (a.kind == Shape::Kind::Box)
        return BoxesOverlap(a, b);
    const float reach = a.radius + b.radius;
    return (b.kind == Shape::Kind::Box ? SqrDistanceFromAxisToBox(a, b) : SqrDistanceBetweenAxes(a, b)) <=
           reach * reach;
}

} // namespace Engine::PhysicsDetail
