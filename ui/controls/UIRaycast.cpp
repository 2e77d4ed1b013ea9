/*
 * Keeps the graphic in place for hits while its mesh stays empty, unless filling is switched on.
 */
#include "ui/controls/UIRaycast.h"

#include "engine/core/types/Type.h"

ENGINE_TYPE(UIRaycast, Engine::MaskableGraphic);

void UIRaycast::Describe(Engine::Type<UIRaycast>& type)
{
    type.Property("fillColor", &UIRaycast::FillColor, &UIRaycast::SetFillColor, Engine::ScriptAndTemplate);
}

void UIRaycast::SetFillColor(bool fill)
{
    // The mesh is marked for rebuilding only when the flag changes.
    if (Engine::Change(_fillColor, fill))
        SetVerticesDirty();
}

void UIRaycast::OnPopulateMesh(Engine::MeshBuilder& mesh)
{
    if (_fillColor)
        MaskableGraphic::OnPopulateMesh(mesh);
    else
        mesh.Clear();
}
