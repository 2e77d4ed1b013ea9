/*
 * Counts the flight time down and places the object on a curve between its start and the target.
 * The middle point is fixed at the start; only the end follows a moving target.
 */
#include "render/motion/BezierCurveMove.h"

#include "foundation/pools/FXManager.h"

ENGINE_TYPE(BezierCurveMove, Engine::Component);

namespace {

/// Both ends included.
float RandomTenths(int lowest, int highest)
{
    return static_cast<float>(Engine::Random::Range(lowest, highest + 1)) / 10;
}

} // namespace

void BezierCurveMove::Describe(Engine::Type<BezierCurveMove>& type)
{
    using Self = BezierCurveMove;
    type.Field("templateName", &Self::templateName)
        .Field("pause", &Self::pause)
        .Method("StartFly", Engine::Overload<Ref<Engine::Transform>, float>(&Self::StartFly))
        .Method("StartFly", Engine::Overload<Vector3, float>(&Self::StartFly))
        .Method("Stop", &Self::Stop)
        .Holds(&Self::target);
}

void BezierCurveMove::StartFly(Ref<Engine::Transform> followed, float duration)
{
    if (!followed)
        return;
    StartFly(followed->Position(), duration);
    // Set last, because the call above clears it.
    target = std::move(followed);
}

void BezierCurveMove::StartFly(Vector3 point, float duration)
{
    startPos = GetTransform().Position();
    target = nullptr;
    targetPos = point;
    flyTime = remainTime = duration;
    // The bend lies over a spot 0.2 to 0.7 of the way along, raised by 0.8 to 1.1.
    const float along = RandomTenths(2, 7);
    const float height = RandomTenths(8, 11);
    controlPos = Vector3::Lerp(startPos, targetPos, along) + Vector3::Up * height;
}

void BezierCurveMove::OnFrame()
{
    // This also keeps a flight without duration from dividing by zero below.
    if (pause || remainTime <= 0)
        return;
    // Stopping at exactly 0 makes the last step land on the end and lets the test below give the
    // object back once. With 0.5 of 2 seconds left, the share flown is 0.75.
    remainTime = std::max(0.0f, remainTime - Engine::Time::Delta());
    const Vector3 end = target ? target->Position() : targetPos;
    GetTransform().SetPosition(CalculateCubicBezierPoint(1 - remainTime / flyTime, startPos, controlPos, end));
    if (remainTime == 0)
        Actor::FXManager::Inst().DeSpawn(templateName, Owner());
}

Vector3 BezierCurveMove::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2)
{
    const float rest = 1 - t;
    return rest * rest * p0 + 2 * rest * t * p1 + t * t * p2;
}
