/*
 * Turns a mesh into scaled triangle corners and gives them to the shape with a position and
 * rotation. ComputeShape builds them on the first request after a mesh is set and again when the
 * scale changes, so moving or turning the object reuses them.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/types/Type.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/detail/TriangleMesh.h"

namespace Engine {

ENGINE_TYPE(MeshCollider, Collider);

void MeshCollider::Describe(Type<MeshCollider>& type)
{
    type.Property("mesh", &MeshCollider::SharedMesh, &MeshCollider::SetSharedMesh, ScriptAndTemplate)
        .Holds(&MeshCollider::_mesh);
}

void MeshCollider::SetSharedMesh(Ref<Mesh> mesh)
{
    _mesh = std::move(mesh);
    // ComputeShape would otherwise keep the old mesh's triangles while the scale is unchanged.
    _triangles.reset();
    OnResized();
}

void MeshCollider::BuildTriangles(Vector3 scale) const
{
    std::vector<Vector3> corners;
    // Rounds down to whole triangles: 8 indices give 6 corners.
    for (std::size_t i = 0; i < _mesh->indices.size() / 3 * 3; ++i) {
        const std::uint32_t index = _mesh->indices[i];
        // A bad index still yields a corner, so that those after it stay in their own triangles.
        const Vector3 corner =
            index < _mesh->vertices.size() ? Vector3::Scale(_mesh->vertices[index].position, scale) : Vector3::Zero;
        corners.push_back(PhysicsDetail::Bounded(corner));
    }
    _triangles = corners.empty() ? nullptr : std::make_shared<PhysicsDetail::TriangleMesh>(std::move(corners));
    _builtScale = scale;
}

PhysicsDetail::Shape MeshCollider::ComputeShape() const
{
    const Transform& transform = GetTransform();
    if (const Vector3 scale = transform.LossyScale(); _mesh && (!_triangles || scale != _builtScale))
        BuildTriangles(scale);
    const Vector3 origin = transform.TransformPoint(Center());
    return _triangles ? PhysicsDetail::Shape::Mesh(origin, transform.Rotation(), *_triangles)
                      : PhysicsDetail::Shape::Sphere(origin, 0);
}

} // namespace Engine
