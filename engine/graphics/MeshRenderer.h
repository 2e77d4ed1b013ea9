/*
 * Declares the renderer for a plain mesh: it supplies geometry and a default material, and
 * inherits everything else.
 */
#pragma once

#include "engine/graphics/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    static void Describe(Type<MeshRenderer>& type);

    RendererGeometry BuildGeometry(const Viewpoint& viewpoint) override;
    Ref<Material> DefaultMaterial() const override;

    Ref<Mesh> mesh;
};

} // namespace Engine
