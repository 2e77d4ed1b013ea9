/*
 * Hands its mesh and its object's current transform to the Renderer base, which does the rest, and
 * uses a lit material by default.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(MeshRenderer, Renderer);

void MeshRenderer::Describe(Type<MeshRenderer>& type)
{
    type.Field("mesh", &MeshRenderer::mesh);
}

RendererGeometry MeshRenderer::BuildGeometry(const Viewpoint&)
{
    return {mesh, GetTransform().LocalToWorld()};
}

Ref<Material> MeshRenderer::DefaultMaterial() const
{
    return Material::BuiltIn("Lit");
}

} // namespace Engine
