#pragma once

#include "engine/physics/Collider.h"

#include <memory>

namespace Engine {

class Mesh;

/// A mesh's triangles, as they were when it was set. It is a surface without an inside, and no rigid body's shape.
/// Without a mesh it is a point.
class MeshCollider : public Collider {
public:
    static void Describe(Type<MeshCollider>& type);

    Ref<Mesh> SharedMesh() const { return _mesh; }
    void SetSharedMesh(Ref<Mesh> mesh);

private:
    PhysicsDetail::Shape ComputeShape() const override;
    void BuildTriangles(Vector3 scale) const;

    Ref<Mesh> _mesh;
    mutable std::shared_ptr<PhysicsDetail::TriangleMesh> _triangles;
    mutable Vector3 _builtScale;
};

} // namespace Engine
