/*
 * Advances a particle system by unscaled time in frames where the time scale is practically zero.
 */
#include "render/fx/UnscaledTimeParticle.h"

#include "engine/graphics/particles/ParticleSystem.h"

ENGINE_TYPE(UnscaledTimeParticle, Engine::Component);

constexpr float PausedTimeScale = 1e-6f;

void UnscaledTimeParticle::Describe(Engine::Type<UnscaledTimeParticle>& type)
{
    type.Holds(&UnscaledTimeParticle::_particleSystem);
}

void UnscaledTimeParticle::OnStart()
{
    _particleSystem = GetComponent<Engine::ParticleSystem>();
}

void UnscaledTimeParticle::OnFrame()
{
    // The magnitude is compared, so a scale of 0.5 or -0.5 returns here.
    if (!_particleSystem || std::abs(Engine::Time::Scale()) >= PausedTimeScale)
        return;
    _particleSystem->Simulate(Engine::Time::UnscaledDelta(), false, false);
    _particleSystem->Play();
}
