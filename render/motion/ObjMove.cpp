/*
 * Runs each move as a sequence that steps once a frame and reads the public fields as it goes, so
 * changing them steers a move under way. MoveBySpeed turns into a timed move, and `mode` decides
 * the space for both reading and writing positions.
 */
#include "render/motion/ObjMove.h"

ENGINE_ENUM(ObjMove::Mode, LOCAL, WORLD);
ENGINE_TYPE(ObjMove, Engine::Component);

void ObjMove::Describe(Engine::Type<ObjMove>& type)
{
    type.Field("mode", &ObjMove::mode)
        .Field("toPos", &ObjMove::toPos)
        .Field("costDuration", &ObjMove::costDuration)
        .Field("playOnEnable", &ObjMove::playOnEnable)
        .Field("currSpeed", &ObjMove::currSpeed)
        .Field("ignoreZ", &ObjMove::ignoreZ)
        .Method("MoveByTime", &ObjMove::MoveByTime)
        .Method("MoveBySpeed", &ObjMove::MoveBySpeed)
        .Method("MoveByFree", &ObjMove::MoveByFree)
        .Method("Stop", &ObjMove::Stop)
        .Method("Pause", &ObjMove::Pause)
        .Method("Resume", &ObjMove::Resume)
        .Holds(&ObjMove::_move);
}

void ObjMove::OnEnable()
{
    if (!playOnEnable)
        return;
    // The same `toPos` is taken as a direction here and as a point below.
    if (currSpeed > 0)
        MoveByFree(currSpeed, costDuration, toPos);
    else
        MoveByTime(toPos, costDuration);
}

void ObjMove::MoveByTime(Vector3 to, float duration)
{
    Stop();
    toPos = to;
    costDuration = duration;
    _move = StartSequence(TimedMove());
}

void ObjMove::MoveBySpeed(Vector3 to, float speed)
{
    // A distance of 10 at speed 4 takes 2.5 seconds.
    MoveByTime(to, Vector3::Distance(to, Position()) / speed);
}

void ObjMove::MoveByFree(float speed, float duration, Vector3 dirction)
{
    Stop();
    currSpeed = speed;
    costDuration = duration;
    toPos = dirction.Normalized();
    _move = StartSequence(FreeMove());
}

Engine::Sequence ObjMove::TimedMove()
{
    const Vector3 start = Position();
    for (float timer = 0; timer < costDuration;) {
        // Waiting ahead of the timer keeps paused time out of the duration. A new move doesn't
        // lift the pause, so one started meanwhile waits for Resume.
        while (_pause)
            co_await Engine::NextFrame();
        timer += Engine::Time::Delta();
        SetPosition(AtOwnDepth(Vector3::Lerp(start, toPos, timer / costDuration)));
        co_await Engine::NextFrame();
    }
    // Puts the object exactly on the end, whatever the last step overshot; a move without duration
    // comes straight here.
    toPos = AtOwnDepth(toPos);
    SetPosition(toPos);
    _move = {};
}

Engine::Sequence ObjMove::FreeMove()
{
    for (float timer = 0; timer < costDuration;) {
        while (_pause)
            co_await Engine::NextFrame();
        // A speed of 0.1 covers 6 units in 60 frames, however long those take; the duration only
        // decides when the steps end.
        SetPosition(Position() + toPos * currSpeed);
        timer += Engine::Time::Delta();
        co_await Engine::NextFrame();
    }
    _move = {};
}

Vector3 ObjMove::Position() const
{
    return mode == Mode::WORLD ? GetTransform().Position() : GetTransform().LocalPosition();
}

void ObjMove::SetPosition(Vector3 position) const
{
    if (mode == Mode::WORLD)
        GetTransform().SetPosition(position);
    else
        GetTransform().SetLocalPosition(position);
}
