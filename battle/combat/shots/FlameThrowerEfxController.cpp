/*
 * Drives two particle systems as one effect: starting and stopping go to both, while the range
 * changes the flame alone.
 */
#include "battle/combat/shots/FlameThrowerEfxController.h"

#include "engine/graphics/particles/ParticleSystem.h"

namespace Kestrix {

namespace {
constexpr float LifetimePerUnit = 0.3f;
}

ENGINE_TYPE(FlameThrowerEfxController, Engine::Component);

void FlameThrowerEfxController::Describe(Engine::Type<FlameThrowerEfxController>& type)
{
    type.Field("PS_Flame", &FlameThrowerEfxController::PS_Flame, Engine::TemplateOnly)
        .Field("PS_Ember", &FlameThrowerEfxController::PS_Ember, Engine::TemplateOnly);
}

void FlameThrowerEfxController::OnCreate()
{
    // Replaces whatever the template assigned, so the flame has to sit on this object. Without one
    // the reference is null and the other methods skip it.
    PS_Flame = GetComponent<Engine::ParticleSystem>();
}

void FlameThrowerEfxController::Play()
{
    for (const Ref<Engine::ParticleSystem>& system : {PS_Flame, PS_Ember})
        if (system)
            system->Play();
}

void FlameThrowerEfxController::Stop()
{
    for (const Ref<Engine::ParticleSystem>& system : {PS_Flame, PS_Ember})
        if (system)
            system->Stop();
}

void FlameThrowerEfxController::SetRange(float r)
{
    // Reach is set through particle lifetime: a range of 10 gives at most 0.3 * 10 = 3.
    if (PS_Flame)
        PS_Flame->SetMaxStartLifetime(LifetimePerUnit * r);
}

} // namespace Kestrix
