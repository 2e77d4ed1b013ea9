#pragma once

#include "engine/Engine.h"

namespace Engine {
class ParticleSystem;
}

namespace Kestrix {

/// Makes a warning template's progress effect last as long as the warning.
class WarningEfxController : public Engine::Component {
public:
    static void Describe(Engine::Type<WarningEfxController>& type);

    void SetDuration(float dur);

    Ref<Engine::ParticleSystem> progressEfx;
};

} // namespace Kestrix
