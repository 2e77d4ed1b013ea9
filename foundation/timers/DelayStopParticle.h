#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class ParticleSystem;
}

/// Switches its object's particle emission off some time after each enabling. Emitted particles live on.
class DelayStopParticle : public Engine::Component {
public:
    static void Describe(Engine::Type<DelayStopParticle>& type);

    float delay = 0.5f; ///< Game seconds.

private:
    void OnCreate() override;
    void OnEnable() override;
    Engine::Sequence StopAfterDelay();

    Ref<Engine::ParticleSystem> pSystem;
};
