/*
 * Swings the target on a sine around the place where it stood when the play began, then puts it at
 * `_originPos`. Play starts the Wobble sequence and keeps its handle; Finish closes it, whether
 * the time runs out or Stop cuts it short.
 */
#include "render/motion/Elastic.h"

namespace Time = Engine::Time;

ENGINE_TYPE(Elastic, Engine::Component);

void Elastic::Describe(Engine::Type<Elastic>& type)
{
    type.Field("target", &Elastic::target)
        .Field("playOnEnable", &Elastic::playOnEnable)
        .Field("direction", &Elastic::direction)
        .Field("disturbance", &Elastic::disturbance)
        .Field("delay", &Elastic::delay)
        .Field("duration", &Elastic::duration)
        .Field("decayStartTime", &Elastic::decayStartTime)
        .Field("times", &Elastic::times)
        .Field("range", &Elastic::range)
        .Field("rangeRandom", &Elastic::rangeRandom)
        .Method("Play", Engine::Overload<>(&Elastic::Play))
        .Method("Play", Engine::Overload<Vector3>(&Elastic::Play))
        .Method("Stop", &Elastic::Stop)
        .Holds(&Elastic::_wobble);
}

void Elastic::OnEnable()
{
    if (playOnEnable)
        Play();
}

Engine::Transform& Elastic::EnsureTarget()
{
    if (!target)
        target = GetTransform();
    return *target;
}

void Elastic::Play()
{
    Play(EnsureTarget().LocalPosition());
}

void Elastic::Play(Vector3 originPos)
{
    EnsureTarget();
    _currRange = range + Engine::Random::Range(0.0f, rangeRandom);
    _originPos = originPos;
    // A sequence that is already over has been through Finish, so its handle is not kept: a later
    // Stop would move the target once more.
    if (const Engine::Sequence wobble = StartSequence(Wobble()); wobble.IsRunning())
        _wobble = wobble;
}

void Elastic::Stop()
{
    // Without a wobble there is nothing to undo, and Finish would throw the target back to an old
    // place.
    if (!_wobble)
        return;
    _wobble.Stop();
    Finish();
}

void Elastic::Finish()
{
    _wobble = {};
    if (target)
        target->SetLocalPosition(_originPos);
}

Vector3 Elastic::GetDisturedDir() const
{
    if (disturbance == Vector3::Zero)
        return direction;
    // One random share serves all three angles: 0.75 turns a disturbance of (10, 0, 20) into (5,
    // 0, 10).
    return Quaternion::Euler(Vector3::Lerp(-disturbance, disturbance, Engine::Random::Range(0.0f, 1.0f))) * direction;
}

Engine::Sequence Elastic::Wobble()
{
    float amplitude = _currRange;
    // Read before the delay, so a move of the target during the wait is lost.
    const Vector3 center = target->LocalPosition();
    Vector3 axis = GetDisturedDir();
    for (float waited = 0; waited < delay;) {
        waited += Time::Delta();
        co_await Engine::NextFrame();
    }

    // An endless wobble keeps its timer below both the end and the start of the decay.
    const bool isEndless = duration == 0;
    // A duration of 1 with 8 times gives periods of 0.125 seconds.
    const float period = isEndless ? times : duration / times;
    float timer = isEndless ? -1 : 0;
    if (isEndless)
        decayStartTime = 0;

    for (float periodTimer = 0; timer < duration && target;) {
        float angle = 0;
        // The axis changes while the angle is 0, that is at the centre, so the target doesn't jump
        // from one axis to the other.
        if (periodTimer > period) {
            periodTimer -= period;
            axis = GetDisturedDir();
        } else if (period != 0) {
            angle = periodTimer / period * 2 * Engine::Math::Pi;
        }
        target->SetLocalPosition(center + std::sin(angle) * amplitude * axis.Normalized());
        // With the decay from 1 to 2, the amplitude at 1.5 is half the range. The divisor stays
        // above 0, because the timer is at or past the decay start and below the duration.
        if (timer >= decayStartTime)
            amplitude = _currRange * (1 - (timer - decayStartTime) / (duration - decayStartTime));
        if (duration != 0)
            timer += Time::Delta();
        periodTimer += Time::Delta();
        co_await Engine::NextFrame();
    }
    Finish();
}
