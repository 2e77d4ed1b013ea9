/*
 * Toggles the line about every 0.025 seconds while the component is enabled, so one full flicker
 * takes about 0.05.
 */
#include "battle/combat/weapons/GunShotMuzzle.h"

#include "engine/graphics/LineRenderer.h"

namespace {
constexpr float BlinkSeconds = 0.025f;
}

ENGINE_TYPE(GunShotMuzzle, Engine::Component);

void GunShotMuzzle::Describe(Engine::Type<GunShotMuzzle>& type)
{
    type.Holds(&GunShotMuzzle::rend);
}

void GunShotMuzzle::OnCreate()
{
    rend = GetComponent<Engine::LineRenderer>();
}

void GunShotMuzzle::OnEnable()
{
    if (rend)
        StartSequence(Blink());
}

Engine::Sequence GunShotMuzzle::Blink()
{
    // The loop has no end of its own while rend is set; OnDisable stops it.
    while (rend) {
        co_await Engine::Seconds(BlinkSeconds);
        rend->SetEnabled(!rend->Enabled());
    }
}
