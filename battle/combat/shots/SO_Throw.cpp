/*
 * Throws an object along an arc that is worked out once, at launch, and then followed step by
 * step. Shoot picks the ground target and one of two planners fills in the speeds and gravity that
 * Move uses. Landing, a contact or the end of the lifetime leads to DelayExplose, which starts a
 * timed sequence ending in Boom. Several such sequences may run side by side, and isUnspawning
 * lets the first one that finishes cancel the rest.
 */
#include "battle/combat/shots/SO_Throw.h"

#include "battle/combat/abilities/custom/CustomAbilityBase.h"
#include "battle/combat/shots/ShootObjectInfo.h"
#include "battle/combat/support/CombatMath.h"
#include "battle/core/hub/Kex.h"
#include "battle/world/warnings/WarningObject.h"
#include "content/resources/ResModuleUtility.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {
/// The landing warning outlasts the fuse; the explosion takes it away.
constexpr float LandingWarningMargin = 1;
} // namespace

ENGINE_ENUM(SO_ThrowGravityType, Ignore, KeepHorzUniformSpeed, StaticGravity);
ENGINE_TYPE(SO_Throw, ShootObjectBase);

void SO_Throw::Describe(Engine::Type<SO_Throw>& type)
{
    type.Field("range", &SO_Throw::range)
        .Field("gravityType", &SO_Throw::gravityType)
        .Field("keepRotation", &SO_Throw::keepRotation)
        .Field("staticGravity", &SO_Throw::staticGravity)
        .Field("minRange", &SO_Throw::minRange)
        .Field("maxRange", &SO_Throw::maxRange)
        .Field("topHeight", &SO_Throw::topHeight)
        .Field("randTopOffsetMin", &SO_Throw::randTopOffsetMin)
        .Field("randTopOffsetMax", &SO_Throw::randTopOffsetMax)
        .Field("startHeight", &SO_Throw::startHeight)
        .Field("onlyBoomOnGround", &SO_Throw::onlyBoomOnGround)
        .Field("dontAutoBoomOnGround", &SO_Throw::dontAutoBoomOnGround)
        .Field("groundSpawn", &SO_Throw::groundSpawn)
        .Field("gSpawn_groundOffset", &SO_Throw::gSpawn_groundOffset)
        .Field("delayExploseTime", &SO_Throw::delayExploseTime)
        .Field("exploseRadius", &SO_Throw::exploseRadius)
        .Field("effectRadius", &SO_Throw::effectRadius)
        .Field("targetPosition", &SO_Throw::targetPosition, Engine::ScriptOnly)
        .Field("horzDir", &SO_Throw::horzDir, Engine::ScriptOnly)
        .Field("horzSpeed", &SO_Throw::horzSpeed, Engine::ScriptOnly)
        .Field("vertSpeed", &SO_Throw::vertSpeed, Engine::ScriptOnly)
        .Field("_g", &SO_Throw::_g, Engine::ScriptOnly)
        .Field("isFired", &SO_Throw::isFired, Engine::ScriptOnly)
        .Field("isHitGround", &SO_Throw::isHitGround, Engine::ScriptOnly)
        .Method("SetEffectRadius", &SO_Throw::SetEffectRadius);
}

void SO_Throw::Preload(ResModuleUtility& utility)
{
    warningObject->Preload(utility);
}

void SO_Throw::Init()
{
    // Read before the base call, which sets init; a later call would otherwise store a radius that
    // a launcher has changed.
    if (!init)
        _templateEffectRadius = effectRadius;
    ShootObjectBase::Init();
}

void SO_Throw::ResetForReuse()
{
    ShootObjectBase::ResetForReuse();
    effectRadius = _templateEffectRadius;
}

void SO_Throw::OnDisable()
{
    ShootObjectBase::OnDisable();
    // Nobody counts the warning down for a grenade that was taken out of the air.
    if (warningObject)
        warningObject->Interrupt();
}

void SO_Throw::Shoot(ShootObjectInfo& soInfo)
{
    type = _SOType::Throw;
    ShootObjectBase::Shoot(soInfo);
    // The two radii add up: 5 with the defaults, 7 after SetEffectRadius(2). It must follow the
    // base call, which stores the attack.
    if (attInstance)
        attInstance->aStats->aoeRadius = effectRadius + exploseRadius;

    targetPosition = ChooseTarget(soInfo).WithY(0);
    warningApplyPos = targetPosition + warningObject->positionOffset;
    horzDir = (targetPosition - GroundPoint()).Normalized();
    const float apex = AsDivisor(topHeight + Engine::Random::Range(randTopOffsetMin, randTopOffsetMax));
    // A start above the apex would put a negative number under the square roots of both planners.
    startHeight = std::min(startHeight, apex);

    // Without gravity there is no planned flight time, so no warning is shown at launch.
    if (gravityType == SO_ThrowGravityType::Ignore) {
        horzSpeed = GetSpeed();
    } else {
        const float flightTime =
            gravityType == SO_ThrowGravityType::StaticGravity ? PlanUnderStaticGravity(apex) : PlanAtOwnSpeed(apex);
        if (showWarnObject && warnType != SO_ThrowWarningType::WarnCircleOnHitGround)
            ShowWarning(flightTime);
    }
    // Cleared before Move, which does nothing while isHitGround is still set from an earlier
    // flight.
    isFired = isHitGround = _timedOut = false;
    Move();
}

// A target transform wins under both kinds of gravity. The aimed point counts under StaticGravity
// alone; the remaining cases throw straight ahead of the muzzle by `range`.
Vector3 SO_Throw::ChooseTarget(const ShootObjectInfo& soInfo) const
{
    if (gravityType != SO_ThrowGravityType::Ignore && soInfo._toT)
        return soInfo._toT->Position();
    if (gravityType == SO_ThrowGravityType::StaticGravity && soInfo.aimInfo)
        return soInfo.aimInfo->hitPoint;
    const Engine::Transform& muzzle = MuzzleOf(soInfo);
    return muzzle.Position() + muzzle.Forward() * range;
}

// Keeps the horizontal speed and derives a gravity that fits the flight time. Rising from
// startHeight and falling from the apex take times in the ratio sqrt(1 - startHeight / apex). With
// apex 3, start 1.5, speed 15 and distance 15, the flight lasts 1 s: about 0.41 s up and 0.59 s
// down, which gives a gravity near 17.5 and a vertical speed near 7.2.
float SO_Throw::PlanAtOwnSpeed(float apex)
{
    // With minRange 5, a target 2 away is timed as if it were 5 away; Land then sets the position
    // to the real target.
    const float distance = Engine::Math::Clamp(Vector3::Distance(GroundPoint(), targetPosition), minRange, maxRange);
    horzSpeed = GetSpeed();
    const float flightTime = distance / AsDivisor(horzSpeed);
    const float riseToFall = std::sqrt(1 - startHeight / apex);
    const float riseTime = flightTime * riseToFall / (riseToFall + 1);
    const float fallTime = AsDivisor(flightTime - riseTime);
    _g = 2 * apex / (fallTime * fallTime);
    vertSpeed = riseTime * _g;
    return flightTime;
}

// Here gravity is given, so the heights alone fix the flight time and the horizontal speed follows
// from it. With apex 3, start 1.5 and gravity 9.8, it rises for about 0.55 s and falls for 0.78 s,
// so the distance is covered in about 1.34 s.
float SO_Throw::PlanUnderStaticGravity(float apex)
{
    _g = AsDivisor(staticGravity);
    const float riseTime = std::sqrt(2 * (apex - startHeight) / _g);
    const float flightTime = riseTime + std::sqrt(2 * apex / _g);
    vertSpeed = riseTime * _g;
    horzSpeed = Vector3::Distance(GetTransform().Position(), targetPosition) / AsDivisor(flightTime);
    return flightTime;
}

void SO_Throw::ShowWarning(float duration)
{
    warningObject->duration = duration;
    warningObject->Init(srcUnit, warningApplyPos, 0);
}

void SO_Throw::Move()
{
    if (isHitGround)
        return;
    const float delta = Engine::Time::Delta();
    Vector3 step = horzDir * horzSpeed * delta;
    if (gravityType != SO_ThrowGravityType::Ignore) {
        vertSpeed -= delta * _g;
        step.y = delta * vertSpeed;
    }
    if (!keepRotation && delta > 0) // A paused frame has no direction.
        GetTransform().SetForward(step);
    // The step is in world axes, and the object may just have been turned to face along it.
    GetTransform().Translate(step, Engine::Space::World);
}

void SO_Throw::OnFrame()
{
    Engine::Transform& transform = GetTransform();
    // The first frame only lifts the object to startHeight, the height from which the planners
    // computed the arc. This replaces the height left by the Move in Shoot.
    if (!isFired) {
        state = _State::Shot;
        transform.SetPosition(transform.Position().WithY(startHeight));
        isFired = true;
        return;
    }
    if (state == _State::Shot)
        Move();
    if (transform.Position().y <= 0)
        Land();
    if (showWarnObject)
        warningObject->Update(srcUnit, warningApplyPos);
    // The exchange stands last, so the flag is not set until the lifetime has run out, and then
    // the timeout arms just once.
    if (state == _State::Shot && IsOutOfTime() && !std::exchange(_timedOut, true))
        DelayExplose(delayExploseTime);
}

void SO_Throw::Land()
{
    GetTransform().SetPosition(targetPosition);
    // The landed object stays at height 0, so OnFrame calls this again in later frames. They put
    // it back on the target but do not arm it anew.
    if (std::exchange(isHitGround, true))
        return;
    // The default fuse of 1 s gives a warning of 2 s.
    if (showWarnObject && warnType == SO_ThrowWarningType::WarnCircleOnHitGround)
        ShowWarning(delayExploseTime + LandingWarningMargin);
    if (!dontAutoBoomOnGround)
        DelayExplose(delayExploseTime);
}

void SO_Throw::Contact(Ref<Engine::Collider> col)
{
    // With onlyBoomOnGround, touches in the air are ignored, while those after landing still arm
    // it.
    if (!PassesFriend(col, Blockers::Stop) && (!onlyBoomOnGround || isHitGround))
        DelayExplose(delayExploseTime);
}

void SO_Throw::DelayExplose(float activeDuration)
{
    SpawnOnGround();
    StartSequence(ExplodeAfter(activeDuration));
}

Engine::Sequence SO_Throw::ExplodeAfter(float seconds)
{
    co_await Engine::Seconds(seconds);
    // Another sequence has already exploded this object, so a second attack is prevented.
    if (isUnspawning)
        co_return;
    EndOnFailure([this] { Boom(); });
    warningObject->Interrupt();
    isUnspawning = true;
}

void SO_Throw::SpawnOnGround()
{
    if (!groundSpawn)
        return;
    // Only the turn around the vertical axis is kept, so the pitch of the flight does not tilt the
    // spawned object.
    const Quaternion heading = Yaw(GetTransform().EulerAngles().y);
    CustomAbilityBase::GiveSource(ObjectPoolManager::Spawn(groundSpawn, GroundPoint() + gSpawn_groundOffset, heading),
                                  srcUnit);
}

void SO_Throw::Boom()
{
    HitEffect(GetTransform().Position());
    HitSpawn();
    // No single collider was struck; the attack carries the aoeRadius written in Shoot.
    ValidateAndApplyAttack(nullptr);
    // Stops Move and the timeout check while a delayed return to the pool is pending.
    state = _State::Hit;
    Kex::CameraShake(impactCamShake);
    ProjectileHitDelay();
}

} // namespace Kestrix
