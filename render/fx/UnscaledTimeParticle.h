#pragma once

#include "engine/Engine.h"

namespace Engine {
class ParticleSystem;
}

/// Keeps the particle system on its object going while the game is paused.
class UnscaledTimeParticle : public Engine::Component {
public:
    static void Describe(Engine::Type<UnscaledTimeParticle>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Engine::ParticleSystem> _particleSystem;
};
