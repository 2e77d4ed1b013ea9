/*
 * Finds the particle system on creation, and at each enabling starts a sequence that waits `delay`
 * and then clears the system's emission flag.
 */
#include "foundation/timers/DelayStopParticle.h"

#include "engine/Engine.h"
#include "engine/graphics/particles/ParticleSystem.h"

ENGINE_TYPE(DelayStopParticle, Engine::Component);

void DelayStopParticle::Describe(Engine::Type<DelayStopParticle>& type)
{
    type.Field("delay", &DelayStopParticle::delay).Holds(&DelayStopParticle::pSystem);
}

void DelayStopParticle::OnCreate()
{
    pSystem = GetComponent<Engine::ParticleSystem>();
}

void DelayStopParticle::OnEnable()
{
    StartSequence(StopAfterDelay());
}

Engine::Sequence DelayStopParticle::StopAfterDelay()
{
    co_await Engine::Seconds(delay);
    // The object may have no particle system; the sequence then ends without effect.
    if (pSystem)
        pSystem->emissionEnabled = false;
}
