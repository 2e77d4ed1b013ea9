/*
 * Collects the graphics once at creation, then gives them one of two materials on each call.
 */
#include "ui/controls/UISwitchMat.h"

#include "engine/core/types/Type.h"
#include "engine/graphics/Material.h"

ENGINE_TYPE(UISwitchMat, Engine::Component);

void UISwitchMat::Describe(Engine::Type<UISwitchMat>& type)
{
    type.Field("fromMat", &UISwitchMat::fromMat, Engine::TemplateOnly)
        .Field("toMat", &UISwitchMat::toMat, Engine::TemplateOnly)
        .Field("ignoreGraphics", &UISwitchMat::ignoreGraphics, Engine::TemplateOnly)
        .Method("SwitchMaterial", &UISwitchMat::SwitchMaterial, Engine::TemplateOnly)
        .Holds(&UISwitchMat::graphics);
}

void UISwitchMat::SwitchMaterial(bool isOn)
{
    // References that are empty and graphics on the ignore list keep the material they have.
    for (const Ref<Engine::Graphic>& graphic : graphics)
        if (graphic && !ignoreGraphics.Contains(graphic))
            graphic->SetMaterial(isOn ? toMat : fromMat);
}

void UISwitchMat::OnCreate()
{
    graphics = GetComponentsInChildren<Engine::Graphic>();
    // Starts in the off state, so fromMat replaces whatever material the graphics came with.
    SwitchMaterial(false);
}
