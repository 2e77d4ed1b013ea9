/*
 * Copies `point` into the curve on each Play or Lerp, so points edited during a move wait for the
 * next such call. Play runs Move, which places the object once a frame.
 */
#include "render/motion/BezierMove.h"

ENGINE_ENUM(BezierMove::Direction, FORWARD, BACKWARD);
ENGINE_TYPE(BezierMove, Engine::Component);

void BezierMove::Describe(Engine::Type<BezierMove>& type)
{
    type.Field("dir", &BezierMove::dir)
        .Field("point", &BezierMove::point)
        .Field("duration", &BezierMove::duration)
        .Field("playOnEnable", &BezierMove::playOnEnable)
        .Method("Play", &BezierMove::Play)
        .Method("Lerp", &BezierMove::Lerp)
        .Holds(&BezierMove::_move);
}

void BezierMove::OnStart()
{
    if (playOnEnable)
        Play();
    _started = true;
}

void BezierMove::OnEnable()
{
    // Enabling before OnStart has run plays nothing: OnStart makes the first play, this the later
    // ones.
    if (playOnEnable && _started)
        Play();
}

void BezierMove::Play()
{
    // A refused play leaves a running move alone.
    if (duration <= 0 || !_bezier.Set(point))
        return;
    _move.Stop();
    _move = StartSequence(Move());
}

void BezierMove::Lerp(float ratio)
{
    if (_bezier.Set(point))
        PlaceAt(ratio);
}

Engine::Sequence BezierMove::Move()
{
    for (float timer = 0; timer < duration;) {
        timer += Engine::Time::Delta();
        // A last step past the end, such as 1.02, is clamped by PlaceAt to the end itself.
        PlaceAt(dir == Direction::FORWARD ? timer / duration : 1 - timer / duration);
        co_await Engine::NextFrame();
    }
}

void BezierMove::PlaceAt(float ratio)
{
    GetTransform().SetLocalPosition(_bezier.Lerp(Engine::Math::Clamp01(ratio)));
}
