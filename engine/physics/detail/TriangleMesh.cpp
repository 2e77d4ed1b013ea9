#include "engine/physics/detail/TriangleMesh.h"

#include "engine/physics/detail/Bullet.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <numeric>

namespace Engine::PhysicsDetail {
namespace {

template <class Visitor>
void ForEachTriangle(const btConcaveShape& mesh, const btVector3& min, const btVector3& max, Visitor visit)
{
    struct Callback : btTriangleCallback {
        explicit Callback(Visitor& visitor) : visit(visitor) {}
        void processTriangle(btVector3* corners, int, int) override
        {
            visit(btTriangleShape(corners[0], corners[1], corners[2]));
        }
        Visitor& visit;
    } callback(visit);
    mesh.processAllTriangles(&callback, min, max);
}

/// Between the shapes without their margins; none when they intersect.
std::optional<btGjkEpaSolver2::sResults> Separation(const btTriangleShape& triangle, const btConvexShape& convex,
                                                    const btTransform& pose)
{
    btGjkEpaSolver2::sResults results;
    if (!btGjkEpaSolver2::Distance(&triangle, btTransform::getIdentity(), &convex, pose, pose.getOrigin(), results))
        return std::nullopt;
    return results;
}

struct NearestRayHit : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    btScalar reportHit(const btVector3& hitNormal, btScalar fraction, int, int) override
    {
        normal = FromBullet(hitNormal);
        return fraction;
    }
    std::optional<Vector3> normal;
};

struct NearestSweepHit : btTriangleConvexcastCallback {
    using btTriangleConvexcastCallback::btTriangleConvexcastCallback;
    btScalar reportHit(const btVector3& hitNormal, const btVector3&, btScalar fraction, int, int) override
    {
        normal = FromBullet(hitNormal);
        return m_hitFraction = fraction;
    }
    std::optional<Vector3> normal;
};

} // namespace

TriangleMesh::TriangleMesh(std::vector<Vector3> corners)
    : _corners(std::move(corners)), _indices(_corners.size()), _bounds{_corners.front(), {}}
{
    std::iota(_indices.begin(), _indices.end(), 0);
    for (const Vector3 corner : _corners)
        _bounds.Encapsulate(corner);
    const int count = static_cast<int>(_corners.size());
    _array = std::make_unique<btTriangleIndexVertexArray>(count / 3, _indices.data(), 3 * sizeof(int), count,
                                                          &_corners.front().x, sizeof(Vector3));
    _shape = std::make_unique<btBvhTriangleMeshShape>(_array.get(), false);
}

TriangleMesh::~TriangleMesh() = default;

Vector3 TriangleMesh::ClosestPoint(Vector3 point) const
{
    const btSphereShape dot(0);
    const btTransform pose(btQuaternion::getIdentity(), ToBullet(point));
    Vector3 closest = _corners.front();
    const btVector3 reach = ToBullet(Vector3::One * Vector3::Distance(point, closest));
    ForEachTriangle(*_shape, pose.getOrigin() - reach, pose.getOrigin() + reach, [&](const btTriangleShape& triangle) {
        const auto separation = Separation(triangle, dot, pose);
        const Vector3 candidate = separation ? FromBullet(separation->witnesses[0]) : point;
        if ((candidate - point).SqrMagnitude() < (closest - point).SqrMagnitude())
            closest = candidate;
    });
    return closest;
}

std::optional<SweepHit> TriangleMesh::Cast(const Sweep& sweep) const
{
    // Bullet answers a fraction of the length, so no more length is given than can matter.
    const float farthest = Vector3::Distance(sweep.ray.origin, _bounds.center) + _bounds.extents.Magnitude() + 1;
    const float length = std::min(sweep.length, farthest + sweep.radius);
    const btVector3 from = ToBullet(sweep.ray.origin);
    const btVector3 to = ToBullet(sweep.ray.PointAt(length));
    const auto result = [&](const auto& nearest) -> std::optional<SweepHit> {
        if (!nearest.normal)
            return std::nullopt;
        const float distance = nearest.m_hitFraction * length;
        return SweepHit{distance, sweep.ray.PointAt(distance) - *nearest.normal * sweep.radius, *nearest.normal};
    };

    if (sweep.radius == 0) {
        NearestRayHit nearest(from, to);
        _shape->performRaycast(&nearest, from, to);
        return result(nearest);
    }
    const btSphereShape sphere(sweep.radius);
    const btQuaternion& upright = btQuaternion::getIdentity();
    NearestSweepHit nearest(&sphere, btTransform(upright, from), btTransform(upright, to), btTransform::getIdentity(),
                            0);
    const btVector3 reach = ToBullet(Vector3::One * sweep.radius);
    _shape->performConvexcast(&nearest, from, to, -reach, reach);
    return result(nearest);
}

bool TriangleMesh::Overlaps(const Shape& placed, const Shape& convex) const
{
    // A capsule is the points within its radius of a box that is only a line.
    btBoxShape core(ToBullet(convex.halfSize));
    core.setMargin(0);
    const btTransform pose = PoseOf(placed).inverseTimes(PoseOf(convex));
    btVector3 min, max;
    btTransformAabb(ToBullet(convex.halfSize), convex.radius, pose, min, max);

    bool overlaps = false;
    ForEachTriangle(*_shape, min, max, [&](const btTriangleShape& triangle) {
        if (overlaps)
            return;
        const auto separation = Separation(triangle, core, pose);
        overlaps = !separation || separation->distance <= convex.radius;
    });
    return overlaps;
}

} // namespace Engine::PhysicsDetail
