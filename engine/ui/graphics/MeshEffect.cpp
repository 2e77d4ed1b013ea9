/*
 * Requests a fresh mesh from the graphic beside an effect, and does nothing when the object has
 * none.
 */
#include "engine/ui/graphics/MeshEffect.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(MeshEffect, UIBehaviour);

void MeshEffect::Describe(Type<MeshEffect>& type)
{
    type.Method("ModifyMesh", &MeshEffect::ModifyMesh);
}

void MeshEffect::SetGraphicDirty() const
{
    if (const Ref<Graphic> graphic = GetGraphic())
        graphic->SetVerticesDirty();
}

} // namespace Engine
