/*
 * Sets the tiling of the main texture once, from the object's local scale: a scale of 4 by 2 at
 * 0.5 tiles a unit gives 2 by 1 tiles.
 */
#include "ui/fitting/AutoAdjustGrid.h"

#include "engine/Engine.h"
#include "engine/graphics/Renderer.h"

ENGINE_TYPE(AutoAdjustGrid, Engine::Component);

void AutoAdjustGrid::Describe(Engine::Type<AutoAdjustGrid>& type)
{
    type.Field("gridSize", &AutoAdjustGrid::gridSize);
}

void AutoAdjustGrid::OnStart()
{
    if (const Ref<Engine::Renderer> renderer = GetComponent<Engine::Renderer>())
        renderer->GetMaterial()->SetTextureScale(Engine::Material::MainTextureId(),
                                                 GetTransform().LocalScale().XY() * gridSize);
}
