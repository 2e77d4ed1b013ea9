/*
 * Fades one float property from its value in the first material that has it to the target, with
 * the timing left to the base class.
 */
#include "render/materials/LightFadeEffect.h"

#include "engine/graphics/Material.h"

namespace {

const Engine::PropertyId Light = LightFadeEffect::LIGHT;

} // namespace

Engine::PropertyId LightFadeEffect::StartProperty() const
{
    return Light;
}

void LightFadeEffect::ReadStart(const Engine::Material& material)
{
    m_SrcLight = material.GetFloat(Light);
}

void LightFadeEffect::Write(Engine::Material& material, float percentage) const
{
    // Materials without the property are skipped.
    if (material.HasProperty(Light))
        material.SetFloat(Light, Engine::Math::Lerp(m_SrcLight, m_DstLight, percentage));
}
