/*
 * Carries a unit through the engine's callbacks: creation gathers its body, renderers and stats,
 * enabling enters it in the unit registry and the blob shadows, each frame advances its immunity,
 * effects and paralysis, and destruction takes it out again. Performances, stun and paralysis are
 * countdowns in seconds. OnFrame runs neither UpdatePerformance nor CountDownStun, so whatever
 * drives the unit has to call them. Listeners and renderers are reached through Live(), which
 * makes a new record if the unit has let go of its own.
 */
#include "battle/core/units/Unit.h"

#include "battle/combat/effects/AttackStats.h"
#include "battle/combat/effects/Effect.h"
#include "battle/combat/effects/EffectKey.h"
#include "battle/core/animation/UnitAnimationCrowd.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/units/UnitTracker.h"
#include "battle/world/areas/KexActionArea.h"
#include "engine/device/Device.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "foundation/pools/ObjectPoolManager.h"
#include "render/crowd/FakeShadow.h"

namespace Kestrix {

namespace {

/// Of the shot and the death effect, so that the first of each needs no instantiation.
constexpr int PrewarmCount = 2;
constexpr float HighestSpeedMultiplier = 10;
/// A performance cut short still ends through its countdown.
constexpr float LastMomentOfPerformance = 0.01f;

} // namespace

// Both stats exist from construction on, which lets OnCreate use them without a null test.
Unit::Unit() : attackStats(New<AttackStats>()), contactAttackStats(New<AttackStats>()) {}

Unit::Living& Unit::Live()
{
    if (!_living) {
        _living = std::make_unique<Living>();
        Engine::Object::Revisit(*this);
    }
    return *_living;
}

const Unit::Living& Unit::Live() const
{
    // Shared by the units that have no record, so reading through a const unit does not bring a
    // record back.
    static const Living none;
    return _living ? *_living : none;
}

void Unit::OnCreate()
{
    thisT = GetTransform();
    thisObj = Owner();
    // The layer can only switch invincibility on; a value that was already set stays.
    if (Kex::IsInvincibleLayer(Owner().Layer()))
        invincible = true;
    if (startHitPointAtFull) {
        hitPoint = hitPointFull;
        NoticeHitPoint(true);
    }
    // A unit that does not start full keeps its own energy within bounds: 15 of 10 becomes 10.
    energy = startEnergyAtFull ? energyFull : Engine::Math::Clamp(energy, 0, energyFull);
    attackCurrentCD = 0;
    CollectRenderers();
    SetUpBody();

    attackStats->Init();
    contactAttackStats->Init();
    // Set on every creation, whatever the stats held before.
    contactAttackStats->attackOnContact = true;
    for (const Ref<Engine::SceneObject>& pooled : {shootObject, destroyedEffectObj})
        if (pooled)
            ObjectPoolManager::New(pooled, PrewarmCount);

    Live().origDamageEffectColor = damageEffectColor;
    Live().origDamageEffectTime = damageEffectTime;
    instanceID = GameControl::GetUnitInstanceID();
}

void Unit::SetUpBody()
{
    using enum Engine::Constraints;

    thisCollider = GetComponent<Engine::Collider>();
    thisRigidbody = GetComponent<Engine::RigidBody>();
    // Comes before the test for a body, so an anchored unit without one loses its speeds too.
    if (anchorDown)
        moveSpeed = rotateSpeed = 0;
    if (!thisRigidbody)
        return;
    // Physics may slide an unanchored unit over the ground but neither lift nor turn it.
    thisRigidbody->SetConstraints(anchorDown ? FreezeAll : FreezePositionY | FreezeRotation);
    if (anchorDown)
        thisRigidbody->SetIsKinematic(true);
}

void Unit::OnEnable()
{
    LiftRenderQueues();
    EnterBattle();
    // Deactivating the object has ended the routine.
    if (!delayActiveEffects.IsEmpty() || !loopActiveEffects.IsEmpty())
        StartEffectRoutine();
}

void Unit::OnStart()
{
    Kex::NewUnit(this);
}

void Unit::OnFrame()
{
    const float delta = Engine::Time::Delta();
    isInsideAnyArea = KexActionArea::IsInsideAnyArea(Position());
    if (immunityCounter > 0)
        immunityCounter -= delta;
    if (curNoHurtCD > 0)
        curNoHurtCD -= delta;
    curHitPointFull = GetFullHitPoint();
    UpdateEffect();
    UpdateParalysis();
    // This stays true in later frames, which is harmless because Destroyed ignores a dead unit.
    if (selfDestruct && lifeTime > selfDestructDuration)
        Destroyed(0);
    lifeTime += delta;
}

void Unit::OnDestroy()
{
    LeaveBattle();
    ForgetHatred();
    // These are the unit's own copies, so they have to go with it.
    for (const Engine::Handle& material : Live().thisRendererMats)
        Engine::DestroyNow(material);
}

/// A pool's spare was enabled for a moment when it was made. Left in the battle, it would draw an arrow, use up a blob
/// shadow, and collect effects and freezes to bring along when it spawns.
void Unit::OnParentChanged()
{
    const Ref<ObjectPoolManager>& pools = ObjectPoolManager::instance;
    // A unit that is active below the pool's transform is in use and stays in the battle.
    if (pools && !Owner().ActiveInHierarchy() && GetTransform().IsChildOf(pools->GetTransform()))
        LeaveBattle();
}

void Unit::OnTriggerEnter(Engine::Collider& other)
{
    Live().triggerEnter(other);
}

void Unit::OnTriggerStay(Engine::Collider& other)
{
    Live().triggerStay(other);
}

void Unit::OnTriggerExit(Engine::Collider& other)
{
    Live().triggerExit(other);
}

void Unit::EnterBattle()
{
    if (enableFakeShadow) {
        // Removing first keeps a unit that is enabled again from having two shadows.
        FakeShadow::RemoveUnit(GetTransform());
        FakeShadow::AddUnit(GetTransform(), BlobShadowSize());
    }
    UnitTracker::AddUnit(*this);
}

void Unit::LeaveBattle()
{
    // Does not ask `enableFakeShadow`, so a shadow goes even if the flag was cleared after it was
    // added.
    FakeShadow::RemoveUnit(GetTransform());
    UnitTracker::RemoveUnit(this);
}

bool Unit::IsBuffStatusRepelled(BuffStatus newStatus) const
{
    return Kex::IsBuffStatusRepelled(_buffStatus, newStatus);
}

void Unit::EnableCollider(bool enable)
{
    if (thisCollider)
        thisCollider->SetEnabled(enable);
}

void Unit::SetWaveID(Ref<UnitSpawner> sp, int id, int subId)
{
    spawner = std::move(sp);
    waveID = id;
    subWaveID = subId;
}

float Unit::GetSpeedMultiplier() const
{
    // An effect fraction of 0.5 gives 1.5; -1 or less gives 0, which stops the unit, and 9 or more
    // gives 10.
    return Engine::Math::Clamp(1 + EffectFraction(EffectKey::MoveSpeed), 0, HighestSpeedMultiplier);
}

float Unit::GetRotateSpeed(Quaternion srcRot, Quaternion wantedRot, float rotSpd) const
{
    const float angle = Quaternion::Angle(srcRot, wantedRot);
    // With 90 degrees left, 180 degrees per second, a frame of 0.1 seconds and a multiplier of 1,
    // this is 18 / 90 = 0.2. With 9 degrees left it is 2, as nothing here caps it at 1. The test
    // avoids a division by zero once the turn is done.
    return angle > 0 ? Engine::Time::Delta() * rotSpd * GetSpeedMultiplier() / angle : 0;
}

Ref<UnitPlayer> Unit::GetUnitPlayer()
{
    return nullptr;
}

Ref<Weapon> Unit::GetCurWeapon() const
{
    return nullptr;
}

bool Unit::BeginPerformance(float duration, bool isInvincible)
{
    // Refuses zero, negative and NaN durations and leaves the state as it was; Perform then plays
    // no animation either.
    if (!(duration > 0))
        return false;
    restPerformingTime = duration;
    invincible = isInvincible;
    status = Status::Perform;
    return true;
}

void Unit::Perform(int type, float duration, bool _invincible)
{
    if (BeginPerformance(duration, _invincible) && uAnimation)
        uAnimation->Perform(type);
}

void Unit::WaitPerform(float duration, bool _invincible)
{
    BeginPerformance(duration, _invincible);
}

void Unit::StopWaitPerform()
{
    if (restPerformingTime > 0)
        restPerformingTime = LastMomentOfPerformance;
}

void Unit::UpdatePerformance()
{
    // The timer starts at 0, so a unit's first frame ends an empty performance and with it any invincibility.
    if (restPerformingTime < 0)
        return;
    restPerformingTime -= Engine::Time::Delta();
    // A timer that lands exactly on 0 ends one frame later. Once below 0 it is left alone, so the
    // status is reset once for each performance.
    if (restPerformingTime < 0) {
        invincible = false;
        status = Status::Normal;
    }
}

bool Unit::CountDownStun()
{
    if (!IsStunned())
        return false;
    hitStun -= Engine::Time::Delta();
    return !IsStunned() && !destroyed;
}

void Unit::SetParalysis(float paraTime)
{
    if (status == Status::Focus)
        return;
    // Has to be read before the next line raises the time, or a beginning could not be told from
    // an extension.
    const bool begins = !IsParalysis();
    // Times do not add up, the longer one wins: with 2 seconds left, a new 1 changes nothing and a
    // new 3 makes it 3.
    paralysisTime = std::max(paralysisTime, paraTime);
    if (begins)
        Live().paralysisCallbackList();
    if (uAnimation)
        uAnimation->Pause(paralysisTime);
}

void Unit::UpdateParalysis()
{
    if (!IsParalysis())
        return;
    paralysisTime -= Engine::Time::Delta();
    // The guard above lets this be reached only in the frame in which the time runs out, so the
    // end is reported once, and not for a dead unit.
    if (!IsParalysis() && !destroyed)
        OnParalysisEnd();
}

void Unit::SetUnitAnimation(Ref<UnitAnimation> uAnim)
{
    const bool instancing = Engine::Device::Current().supportsInstancing;
    // One test serves both rules: with instancing it looks at the driver in place, without it at
    // the one offered.
    if (Engine::Cast<UnitAnimationCrowd>(instancing ? uAnimation : uAnim))
        return;
    uAnimation = std::move(uAnim);
    // The new driver has not been told the hit points yet.
    ShowHitPoint();
}

void Unit::AnimateComponent(int componentID, int type)
{
    if (uAnimation)
        uAnimation->AnimateComponent(componentID, type);
}

void Unit::LaunchAbilityOnComponent(int componentID, int abilityID)
{
    if (uAnimation)
        uAnimation->LaunchAbilityOnComponent(componentID, abilityID);
}

void Unit::LaunchAbilityOnComponents(const List<int>& componentIDs, int abilityID)
{
    // Goes in list order, and an ID that is listed twice launches twice.
    for (const int componentID : componentIDs)
        LaunchAbilityOnComponent(componentID, abilityID);
}

} // namespace Kestrix
