/*
 * Multiplies the colours of the collected renderers by a tint and later divides it out again.
 * ChangeColor collects on first use, then passes each renderer's present colour through Changed,
 * which depends on the flag just stored and on the colours remembered in _untinted.
 */
#include "render/colors/ColorChangeHelper.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/particles/ParticleSystem.h"

ENGINE_TYPE(ColorChangeHelper, Engine::Component);

void ColorChangeHelper::Describe(Engine::Type<ColorChangeHelper>& type)
{
    using Self = ColorChangeHelper;
    type.Field("changeColor", &Self::changeColor)
        .Method("ChangeColor", &Self::ChangeColor)
        .Method("GetComps", &Self::GetComps)
        .Method("ReGetComp", &Self::ReGetComp)
        .Holds(&Self::_srArray, &Self::_mrArray, &Self::_psArray);
}

void ColorChangeHelper::GetComps()
{
    if (std::exchange(_isInit, true))
        return;
    _srArray = GetComponentsInChildren<Engine::SpriteRenderer>();
    _mrArray = GetComponentsInChildren<Engine::MeshRenderer>();
    _psArray = GetComponentsInChildren<Engine::ParticleSystem>();
}

void ColorChangeHelper::ChangeColor(bool flag)
{
    GetComps();
    if (std::exchange(_currFlag, flag) == flag)
        return;
    for (const auto& sprite : _srArray)
        if (sprite)
            sprite->color = Changed(*sprite, sprite->color);
    for (const auto& mesh : _mrArray)
        if (const Ref<Engine::Material> material = mesh ? mesh->GetMaterial() : nullptr)
            material->SetMainColor(Changed(*mesh, material->MainColor()));
    for (const auto& system : _psArray)
        if (system)
            system->startColor = Changed(*system, system->startColor);
    // The next tint must remember the colours of its own time, not these.
    if (!flag)
        _untinted.clear();
}

Color ColorChangeHelper::Changed(Engine::Renderer& renderer, Color color)
{
    // Does not replace an entry, so the colour stored when the tint went on is still here when it
    // comes off.
    const Color untinted = _untinted.try_emplace(renderer.InstanceId(), color).first->second;
    if (_currFlag)
        return color * changeColor;
    // Division keeps a change made during the tint: with a tint of 0.5, red 0.8 became 0.4, and if
    // set to 0.3 since, it returns as 0.6. A channel multiplied by 0 has nothing left to divide.
    for (float Color::*channel : {&Color::r, &Color::g, &Color::b, &Color::a})
        color.*channel = changeColor.*channel == 0 ? untinted.*channel : color.*channel / changeColor.*channel;
    return color;
}
