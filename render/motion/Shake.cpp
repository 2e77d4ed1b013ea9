/*
 * Jumps the target to random places around its origin until the time is up, `_shake` is cleared or
 * the target is gone. Each Play starts a Run, which puts the target back at the end if it still
 * exists.
 */
#include "render/motion/Shake.h"

namespace Time = Engine::Time;

ENGINE_TYPE(Shake, Engine::Component);

namespace {

constexpr float Negligible = 1e-7f;
constexpr float EndlessBelow = 1e-9f;

} // namespace

void Shake::Describe(Engine::Type<Shake>& type)
{
    type.Field("target", &Shake::target)
        .Field("playOnEnable", &Shake::playOnEnable)
        .Field("shakeDelay", &Shake::shakeDelay)
        .Field("shakeStrength", &Shake::shakeStrength)
        .Field("shakeRate", &Shake::shakeRate)
        .Field("shakeTime", &Shake::shakeTime)
        .Method("Play", Engine::Overload<>(&Shake::Play))
        .Method("Play", Engine::Overload<float, float, float>(&Shake::Play))
        .Method("Stop", &Shake::Stop);
}

void Shake::OnEnable()
{
    if (playOnEnable)
        Play();
}

void Shake::Play(float strength, float rate, float time)
{
    shakeStrength = strength;
    shakeRate = rate;
    shakeTime = time;
    Play();
}

void Shake::Play()
{
    _shake = true;
    if (!target)
        target = GetTransform();
    StartSequence(Run());
}

Engine::Sequence Shake::Run()
{
    if (shakeDelay > 0)
        co_await Engine::Seconds(shakeDelay);
    if (!target)
        co_return;

    // Read after the delay, so the shake centres on where the target is by then.
    const Vector3 origin = target->LocalPosition();
    // Starting at -1 keeps an endless shake below its shakeTime of 0, as the timer is not advanced
    // for it.
    float timer = std::abs(shakeTime) < EndlessBelow ? -1 : 0;
    while (timer < shakeTime && _shake && target) {
        // With time stopped, the target holds its place and the loop looks again each frame.
        if (Time::Scale() < Negligible) {
            co_await Engine::NextFrame();
            continue;
        }
        const bool hasRate = shakeRate > Negligible;
        const Engine::Wait pause = hasRate ? Engine::Seconds(shakeRate) : Engine::NextFrame();
        if (!hasRate)
            shakeRate = Time::Delta();
        // The time scale counts twice: here, and in the wait.
        if (shakeTime > Negligible)
            timer += shakeRate * Time::Scale();
        const float x = Engine::Random::Range(-shakeStrength, shakeStrength);
        const float y = Engine::Random::Range(-shakeStrength, shakeStrength);
        // Always measured from the origin, so the offsets never add up; z stays as it was.
        target->SetLocalPosition(origin + Vector3{x, y, 0});
        co_await pause;
    }
    if (target)
        target->SetLocalPosition(origin);
}
