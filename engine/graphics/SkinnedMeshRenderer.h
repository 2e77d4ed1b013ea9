#pragma once

#include "engine/graphics/Renderer.h"

namespace Engine {

/// Draws a mesh that follows transforms. A bone that is missing stays in its bind pose.
class SkinnedMeshRenderer : public Renderer {
public:
    static void Describe(Type<SkinnedMeshRenderer>& type);

    RendererGeometry BuildGeometry(const Viewpoint& viewpoint) override;
    Ref<Material> DefaultMaterial() const override;

    Ref<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones; ///< When empty, found by the mesh's bone names under `rootBone`.
    Ref<Transform> rootBone;           ///< By default the parent, or this object when it has none.

private:
    void FindBones();

    std::vector<Matrix4> _pose;
};

} // namespace Engine
