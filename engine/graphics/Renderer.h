#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Camera;

/// Where a renderer is seen from, for geometry that turns to face the camera.
struct Viewpoint {
    static Viewpoint Of(const Camera& camera);

    Vector3 position;
    Quaternion rotation;
    bool orthographic = false;
};

/// What a renderer draws. Material i draws submesh i; further materials draw the last submesh again.
struct RendererGeometry {
    Ref<Mesh> mesh; ///< Absent: nothing is drawn.
    Matrix4 toWorld;
    Ref<Texture> texture;           ///< When set, it takes the place of the materials' "_MainTex".
    Color tint = Color::White;      ///< Multiplies the vertex colours.
    std::span<const Matrix4> bones; ///< For a skinned mesh: from its space to the world, by bone.

    Bounds WorldBounds() const;
};

/// Base of all that cameras draw. A new kind overrides BuildGeometry; if it overrides OnEnable or OnDisable, it calls
/// these too.
class Renderer : public Component {
public:
    static void Describe(Type<Renderer>& type);
    /// The enabled renderers of active objects, in no special order.
    static std::span<Renderer* const> Running();

    /// A change to one of these reaches all its users.
    const std::vector<Ref<Material>>& SharedMaterials() const { return _materials; }
    Ref<Material> SharedMaterial() const;
    /// This renderer's own copies, made on first access and named "<name> (Instance)". They take the shared ones'
    /// place.
    const std::vector<Ref<Material>>& Materials();
    /// The first; a copy of the default material when there is none at all.
    Ref<Material> GetMaterial();
    /// Both take shared materials and own copies alike. SetMaterial replaces the first.
    void SetMaterials(std::vector<Ref<Material>> materials) { _materials = std::move(materials); }
    void SetMaterial(Ref<Material> material);

    Bounds WorldBounds();

    /// Called for each camera that draws, and never while nothing is drawn. It must not change the scene. Geometry
    /// made at run time goes into a mesh that the renderer keeps.
    virtual RendererGeometry BuildGeometry(const Viewpoint& viewpoint) = 0;
    /// What it draws with while its list of materials is empty: the built-in "Sprite" one unless overridden.
    virtual Ref<Material> DefaultMaterial() const;

    void OnEnable() override;
    void OnDisable() override;

    int sortingOrder = 0; ///< Among transparent things, a higher one is drawn later whatever its distance.
    std::string sortingLayerName = "Default";
    bool castShadows = true; ///< Only opaque materials do.

private:
    void MakeOwn(Ref<Material>& material) const;

    std::vector<Ref<Material>> _materials;
    int _runningSlot = -1;
};

/// A component that hears when a camera is about to draw a renderer on its object.
class RenderWatcher : public Component {
public:
    virtual void OnWillRender(Camera& camera) = 0;
};

} // namespace Engine
