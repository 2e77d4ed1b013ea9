/*
 * Sets the start lifetime of a warning's progress particles to the warning's duration, and logs an
 * error if no particle system is assigned.
 */
#include "battle/world/warnings/WarningEfxController.h"

#include "engine/graphics/particles/ParticleSystem.h"

namespace Kestrix {

ENGINE_TYPE(WarningEfxController, Engine::Component);

void WarningEfxController::Describe(Engine::Type<WarningEfxController>& type)
{
    type.Field("progressEfx", &WarningEfxController::progressEfx);
}

void WarningEfxController::SetDuration(float dur)
{
    if (progressEfx)
        progressEfx->SetStartLifetime(dur);
    else
        Engine::Log::Error("progressEfx is null!");
}

} // namespace Kestrix
