#pragma once

#include "engine/Engine.h"

namespace Engine {
class ParticleSystem;
}

namespace Kestrix {

/// The flame and the embers of a flame thrower.
class FlameThrowerEfxController : public Engine::Component {
public:
    static void Describe(Engine::Type<FlameThrowerEfxController>& type);

    void Play();
    /// Live particles die out.
    void Stop();
    void SetRange(float r);

    Ref<Engine::ParticleSystem> PS_Flame; ///< The system on this object.
    Ref<Engine::ParticleSystem> PS_Ember;

private:
    void OnCreate() override;
};

} // namespace Kestrix
