/*
 * Turns the object toward its target and stretches particle systems, scaled parts and lines to the
 * distance between them. SetTarget does this at once and OnFrame repeats it, so the shape follows
 * a moving target; the two differ only in the z scale they give the parts.
 */
#include "render/beams/LightningEffect.h"

#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/particles/ParticleSystem.h"

namespace FX {

ENGINE_TYPE(LightningEffect, Engine::Component);

void LightningEffect::Describe(Engine::Type<LightningEffect>& type)
{
    using Self = LightningEffect;
    type.Field("_target", &Self::_target, Engine::TemplateOnly)
        .Field("ParticleSystems", &Self::ParticleSystems)
        .Field("scaleTransforms", &Self::scaleTransforms)
        .Field("LineRenderers", &Self::LineRenderers)
        .Method("SetTarget", &Self::SetTarget);
}

void LightningEffect::SetTarget(Ref<Engine::Transform> t)
{
    _target = std::move(t);
    Reach(Length::Distance);
}

void LightningEffect::Reach(Length length)
{
    if (!_target)
        return;
    GetTransform().LookAt(_target->Position());
    const float distance = Vector3::Distance(_target->Position(), GetTransform().Position());
    for (const Ref<Engine::ParticleSystem>& system : ParticleSystems)
        if (system)
            system->startSizeXMultiplier = distance;
    for (const Ref<Engine::Transform>& part : scaleTransforms) {
        if (!part)
            continue;
        // At distance 10, a part with a world x scale of 2 gets z 10 from SetTarget and z 5 from
        // the next frame. A divisor of zero leaves the part's scale as it is.
        const float divisor = length == Length::Distance ? 1 : part->LossyScale().x;
        if (divisor != 0)
            part->SetLocalScale(part->LocalScale().WithZ(distance / divisor));
    }
    // Point 1 can lie straight ahead on local z because LookAt has already turned the object.
    for (const Ref<Engine::LineRenderer>& line : LineRenderers)
        if (line && line->PositionCount() >= 2)
            line->SetPosition(1, {0, 0, distance});
}

} // namespace FX
