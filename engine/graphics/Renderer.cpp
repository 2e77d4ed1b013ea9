/*
 * Holds what renderers share: the list of enabled ones, their materials and their world bounds.
 * Subclasses supply geometry through BuildGeometry, from which the bounds are computed. Materials
 * are shared until someone asks for this renderer's own, at which point MakeOwn replaces them with
 * copies marked with its id.
 */
#include "engine/graphics/Renderer.h"

#include "engine/core/types/Type.h"
#include "engine/graphics/Camera.h"

namespace Engine {
namespace {

// The order is not stable, since OnDisable fills the gap with the last entry.
std::vector<Renderer*> running;

// Gives the axis-aligned box around the transformed box. Absolute values add up the worst case for
// each axis: a cube with extents of 1, turned 45 degrees about z, gets about 1.41 in x and y.
Bounds Transformed(const Bounds& bounds, const Matrix4& matrix)
{
    Vector3 extents;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            extents[row] += std::abs(matrix.At(row, column)) * bounds.extents[column];
    return {matrix.TransformPoint(bounds.center), extents};
}

} // namespace

ENGINE_TYPE(Renderer, Component);
ENGINE_TYPE(RenderWatcher, Component);

Bounds RendererGeometry::WorldBounds() const
{
    if (!mesh)
        return {toWorld.columns[3].XYZ()};
    // With bones, the box starts from the first one and not from `toWorld`, which would otherwise
    // add a place where no bone puts the mesh. The union over all bones holds any vertex blended
    // between them with weights that sum to 1.
    Bounds all = Transformed(mesh->GetBounds(), bones.empty() ? toWorld : bones.front());
    for (const Matrix4& bone : bones) {
        const Bounds moved = Transformed(mesh->GetBounds(), bone);
        all.Encapsulate(moved.Min());
        all.Encapsulate(moved.Max());
    }
    return all;
}

void Renderer::Describe(Type<Renderer>& type)
{
    // In a file, "material" and "materials" give shared ones.
    type.Order(EngineOrder)
        .Field("materials", &Renderer::_materials, TemplateOnly)
        .Property("material", &Renderer::SharedMaterial, &Renderer::SetMaterial, LoadOnly)
        .Property("material", &Renderer::GetMaterial, &Renderer::SetMaterial)
        .Property("materials", &Renderer::Materials, &Renderer::SetMaterials)
        .Property("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetMaterial)
        .Property("sharedMaterials", &Renderer::SharedMaterials, &Renderer::SetMaterials)
        .Property("bounds", &Renderer::WorldBounds)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("castShadows", &Renderer::castShadows);
}

std::span<Renderer* const> Renderer::Running()
{
    return running;
}

void Renderer::OnEnable()
{
    _runningSlot = static_cast<int>(running.size());
    running.push_back(this);
}

void Renderer::OnDisable()
{
    if (_runningSlot < 0)
        return;
    // The last entry moves into the gap and learns its new slot: of five, removing slot 1 moves
    // slot 4 there. If this is the last entry, it is assigned to itself, so the slot may be set to
    // -1 only afterwards.
    running[_runningSlot] = running.back();
    running.back()->_runningSlot = _runningSlot;
    running.pop_back();
    _runningSlot = -1;
}

Ref<Material> Renderer::SharedMaterial() const
{
    return _materials.empty() ? nullptr : _materials.front();
}

// Reading the list through here gives the renderer its own copies; SharedMaterials is the way to
// look without copying.
const std::vector<Ref<Material>>& Renderer::Materials()
{
    for (Ref<Material>& material : _materials)
        MakeOwn(material);
    return _materials;
}

Ref<Material> Renderer::GetMaterial()
{
    // An empty list and a null first entry both get the default material, so `front` below has
    // something to return.
    if (!SharedMaterial())
        SetMaterial(DefaultMaterial());
    MakeOwn(_materials.front());
    return _materials.front();
}

void Renderer::SetMaterial(Ref<Material> material)
{
    if (_materials.empty())
        _materials.emplace_back();
    _materials.front() = std::move(material);
}

void Renderer::MakeOwn(Ref<Material>& material) const
{
    // A material that already carries this id is left alone, so repeated calls return the same
    // copy. One that carries another renderer's id is cloned again.
    if (!material || material->_ownerId == InstanceId())
        return;
    material = material->Clone();
    material->name += " (Instance)";
    material->_ownerId = InstanceId();
}

Ref<Material> Renderer::DefaultMaterial() const
{
    return Material::BuiltIn("Sprite");
}

Bounds Renderer::WorldBounds()
{
    const Ref<Camera> camera = Camera::Main();
    // Geometry may depend on the viewer, so the main camera is used, or a default viewpoint if
    // there is none.
    const RendererGeometry geometry = BuildGeometry(camera ? Viewpoint::Of(*camera) : Viewpoint());
    return geometry.mesh ? geometry.WorldBounds() : Bounds{GetTransform().Position()};
}

Viewpoint Viewpoint::Of(const Camera& camera)
{
    return {camera.GetTransform().Position(), camera.GetTransform().Rotation(), camera.orthographic};
}

} // namespace Engine
