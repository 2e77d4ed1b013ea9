/*
 * Flies a missile that turns toward a moving aim point instead of straight at its target. Shoot
 * picks the target, scatters its position and sets the aim point off to the muzzle's side of it.
 * In each frame UpdateTarget refreshes the target position, Steer slides the aim point toward it
 * and turns the missile, and the missile then moves along its own forward axis. Contact ends the
 * flight, whether by a hit or with null when it is over.
 */
#include "battle/combat/shots/SO_Homing.h"

#include "battle/combat/support/CombatMath.h"
#include "battle/core/units/UnitTracker.h"

namespace Kestrix {

namespace {

constexpr float LargestStartCurveMod = 2;
constexpr float SlideRate = 0.125f;
constexpr float BaseTurnRate = 3;

/// Up to `reach` either way on x and z.
Vector3 Scatter(float reach)
{
    const float x = Engine::Random::Value() - 0.5f;
    const float z = Engine::Random::Value() - 0.5f;
    // A random value of 0.75 with a reach of 4 gives 0.25 * 2 * 4 = 2.
    return Vector3{x, 0, z} * 2 * reach;
}

} // namespace

ENGINE_TYPE(SO_Homing, ShootObjectBase);

void SO_Homing::Describe(Engine::Type<SO_Homing>& type)
{
    type.Field("trackingDuration", &SO_Homing::trackingDuration)
        .Field("spread", &SO_Homing::spread)
        .Field("curveFactor", &SO_Homing::curveFactor)
        .Field("offset", &SO_Homing::offset)
        .Field("dynamicSpeed", &SO_Homing::dynamicSpeed)
        .Field("speedCurve", &SO_Homing::speedCurve)
        .Field("trackOtherWhenTargetLost", &SO_Homing::trackOtherWhenTargetLost)
        .Field("targetUnit", &SO_Homing::targetUnit, Engine::ScriptOnly)
        .Field("targetPos", &SO_Homing::targetPos, Engine::ScriptOnly)
        .Field("initialPos", &SO_Homing::initialPos, Engine::ScriptOnly)
        .Field("dummyPos", &SO_Homing::dummyPos, Engine::ScriptOnly)
        .Field("initialDist", &SO_Homing::initialDist, Engine::ScriptOnly)
        .Field("curveMod", &SO_Homing::curveMod, Engine::ScriptOnly)
        .Field("timeSinceFire", &SO_Homing::timeSinceFire, Engine::ScriptOnly)
        .Field("hit", &SO_Homing::hit, Engine::ScriptOnly);
}

void SO_Homing::Init()
{
    type = _SOType::Homing;
    ShootObjectBase::Init();
}

void SO_Homing::Shoot(ShootObjectInfo& soInfo)
{
    type = _SOType::Homing;
    ShootObjectBase::Shoot(soInfo);

    const Ref<AimInfo> aim = AimOf(soInfo);
    targetUnit = aim->unit;
    targetPos = aim->hitPoint + offset + Scatter(spread);
    initialPos = MuzzleOf(soInfo).Position();
    initialDist = Vector3::Distance(targetPos, initialPos);
    // A random start makes missiles that are fired together turn at different rates.
    curveMod = Engine::Random::Range(0.0f, LargestStartCurveMod);
    const Vector3 ahead = GetTransform().Position() + GetTransform().Forward() * (GetSpeed() * curveFactor);
    // Halfway between the target and a point straight ahead, so the flight begins with a bend. A
    // larger `curveFactor` widens it.
    dummyPos = (targetPos + ahead) / 2;
    timeSinceFire = 0;
}

float SO_Homing::GetRangePerFrame() const
{
    return Engine::Time::Delta() * GetSpeed();
}

void SO_Homing::OnFrame()
{
    // When UpdateTarget returns false the missile stands still for this frame.
    if (state != _State::Shot || !UpdateTarget())
        return;
    Steer();
    // The cast covers the step as it will be taken, turned and scaled, or a fast missile would skip thin walls.
    const float factor = dynamicSpeed && speedCurve ? speedCurve->Evaluate(timeSinceFire) : 1;
    const float step = StepToContact(GetRangePerFrame() * factor, hit);
    GetTransform().Translate(Vector3::Forward * step);
    travelledDistance += step;
    if (IsFlightOver())
        Contact(nullptr);
}

bool SO_Homing::UpdateTarget()
{
    if (targetUnit && targetUnit->aimLevel != AimLevel::None) {
        targetPos = targetUnit->Position() + offset;
        if (Engine::Time::Now() - shootTime > trackingDuration) {
            // Past the tracking time the unit is let go, and its last position is blurred by up to
            // half the spread.
            targetUnit = nullptr;
            targetPos += Scatter(spread / 2);
        }
        return true;
    }
    if (trackOtherWhenTargetLost && srcUnit) {
        targetUnit = UnitTracker::GetNearestHostile(srcUnit, GetTransform().Position(), srcRange, {}, false);
        if (targetUnit)
            return false;
    }
    // With nothing to follow, the target point runs ahead of the missile and keeps it flying.
    targetPos += GetTransform().Forward(); // A frame, not a second.
    return true;
}

void SO_Homing::Steer()
{
    const float delta = Engine::Time::Delta();
    const float flightSpeed = GetSpeed();
    // A speed of 20 over a distance of 10 gives 20 / 10 * 0.125 = 0.25, so `curveMod` grows by
    // 0.25 a second.
    const float slide = flightSpeed / AsDivisor(initialDist) * SlideRate;
    curveMod += delta * slide;
    timeSinceFire += delta;
    // The weight grows with the flight time, at that slide from 0.25 after one second to 0.5 after
    // two, so the bend fades and the aim point closes in on the target.
    dummyPos = Vector3::Lerp(dummyPos, targetPos, slide * timeSinceFire);

    Engine::Transform& transform = GetTransform();
    const Quaternion wanted = Quaternion::LookRotation(dummyPos - transform.Position());
    // With a frame of 0.02 seconds, a speed of 10 and a `curveMod` of 1, the missile makes 0.02 *
    // 10 * 4 = 0.8 of the wanted turn.
    transform.SetRotation(
        Quaternion::Slerp(transform.Rotation(), wanted, delta * flightSpeed * (curveMod + BaseTurnRate)));
}

void SO_Homing::Contact(Ref<Engine::Collider> col)
{
    // Friends are sorted out before BeginHit, so passing one does not begin a hit.
    if (PassesFriend(col, Blockers::Stop) || !BeginHit(col))
        return;
    StrikeOrEnd(col);
    Hit(col);
}

void SO_Homing::Hit(Ref<Engine::Collider> col)
{
    ShowImpact(col);
    HitSpawn();
    ProjectileHitDelay();
}

} // namespace Kestrix
