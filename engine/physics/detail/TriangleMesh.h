#pragma once

#include "engine/physics/detail/Shape.h"

#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace Engine::PhysicsDetail {

/// Two-sided triangles and the queries on them, in their own unscaled space.
class TriangleMesh : public std::enable_shared_from_this<TriangleMesh> {
public:
    /// Three corners for each triangle; at least one triangle.
    explicit TriangleMesh(std::vector<Vector3> corners);
    ~TriangleMesh();

    const std::vector<Vector3>& Corners() const { return _corners; }
    const Bounds& LocalBounds() const { return _bounds; }
    btBvhTriangleMeshShape& BulletShape() const { return *_shape; }

    Vector3 ClosestPoint(Vector3 point) const;
    std::optional<SweepHit> Cast(const Sweep& sweep) const;
    /// `placed` is this mesh in the world, `convex` a capsule or a box there.
    bool Overlaps(const Shape& placed, const Shape& convex) const;

private:
    std::vector<Vector3> _corners;
    std::vector<int> _indices;
    Bounds _bounds;
    std::unique_ptr<btTriangleIndexVertexArray> _array;
    std::unique_ptr<btBvhTriangleMeshShape> _shape;
};

} // namespace Engine::PhysicsDetail
