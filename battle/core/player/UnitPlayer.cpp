// The player's frame, life and followers.

#include "battle/core/player/UnitPlayer.h"

#include "battle/combat/abilities/AbilityManager.h"
#include "battle/combat/effects/EffectKey.h"
#include "battle/combat/effects/Effect_DB.h"
#include "battle/combat/weapons/ChargeAttack.h"
#include "battle/combat/weapons/ShoulderWeapon.h"
#include "battle/core/ai/UnitAI.h"
#include "battle/core/animation/UnitAnimation.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/units/UnitTracker.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

constexpr int RebornEffectId = 114;
constexpr float RebornVisualLifetime = 2;

// Handlers go in before the mount point and turret are settled. The three charge handlers are
// added to Kex's own events, not to this unit's, so OnDestroy has to take them off again.
void UnitPlayer::OnCreate()
{
    Unit::OnCreate();
    Owner().SetLayer(Kex::GetLayerPlayer());
    isPlayer = true;
    unitType = UnitType::Player;

    SetDestroyCallback({this, &UnitPlayer::PlayerDestroyCallback});
    // Stun only clears `moved` here. OnFrame raises it again when CountDownStun answers true.
    SetStunChanged([this] { moved = false; });
    SetParalysisChanged({this, &UnitPlayer::OnParalysisBegin});
    Kex::onChargeStartE.Add({this, &UnitPlayer::onChargeStart});
    Kex::onChargeFinishedE.Add({this, &UnitPlayer::onChargeFinished});
    Kex::onChargeFiredE.Add({this, &UnitPlayer::onChargeFired});

    if (!weaponMountPoint)
        weaponMountPoint = GetTransform();
    // Without a turret, `enableTurretRotate` goes off for good measure, and AimTurretMouse then
    // returns early on that flag alone.
    if (turretObj)
        turretObjParent = turretObj->Parent();
    else
        enableTurretRotate = false;
    InitSpawnImmunity();
    EnableShoulderWeapon(false);
}

void UnitPlayer::OnStart()
{
    FindCamera();
    if (enableAbility && GameControl::EnableAbility())
        AbilityManager::SetupAbility(abilityIDList, enableAllAbilities, this);
    // Mounting comes before the tracker and Kex hear of the player, so whoever reacts to the
    // announcement meets a unit that has been through Init.
    Init();
    UnitTracker::AddUnit(*this);
    Kex::NewUnit(this);
}

// The order of the checks decides what goes on in which state. The movement limit holds even while
// the game is not playing, and a dash, the damage effect and a performance run on through a stun,
// but free travel and auto-aim do not.
void UnitPlayer::OnFrame()
{
    Unit::OnFrame();
    if (useLimit)
        KeepWithinLimit();
    if (!GameControl::IsGamePlaying())
        return;
    SetBold(isInsideAnyArea);
    if (destroyed)
        return;

    UpdateDash();
    UpdateDamageEffect();
    UpdatePerformance();
    if (CountDownStun())
        moved = true;
    if (IsStunned() || IsFocusing() || IsParalysis())
        return;

    // Counts on until it is below zero: 0.01 left and a frame of 0.02 end at -0.01, and then it
    // rests. It stands still while the unit is stunned, focusing or paralysed.
    if (contactCurrentCD >= 0)
        contactCurrentCD -= Engine::Time::Delta();
    // Only the direction counts: a velocity of (0, 0, 0.2) is passed on as (0, 0, 1).
    if (movementMode == _MovementMode::FreeForm)
        Travel(velocity.Normalized());
    // After Travel, so that a turn made there reaches the turret in the same frame.
    if (!enableTurretRotate && aimAtTravelDirection && turretObj)
        turretObj->SetRotation(GetTransform().Rotation());
    AutoFiring();
}

// Disabling this component alone, with its owner still active, leaves both flags as they are.
void UnitPlayer::OnDisable()
{
    // Deactivation ends the sequences that would have cleared these.
    if (!Owner().ActiveInHierarchy())
        isWeaponFiring = dashing = false;
}

// Mirrors OnCreate: a handler added to Kex there needs its removal here, with the same object and
// method.
void UnitPlayer::OnDestroy()
{
    Kex::onChargeStartE.Remove({this, &UnitPlayer::onChargeStart});
    Kex::onChargeFinishedE.Remove({this, &UnitPlayer::onChargeFinished});
    Kex::onChargeFiredE.Remove({this, &UnitPlayer::onChargeFired});
    Unit::OnDestroy();
}

float UnitPlayer::GetFullHitPoint() const
{
    return Kex::CallLuaFunction<float>("GetPlayerMaxHP");
}

// The healing effects add a fraction: 50 points with a fraction of 0.2 become 60.
float UnitPlayer::GainHitPoint(float value)
{
    return Unit::GainHitPoint(value * (1 + EffectFraction(EffectKey::Healing)));
}

// The base class decides first, and Kex hears only of effects that it accepted.
bool UnitPlayer::ApplyEffect(Ref<Effect> effect, Ref<Unit> attackTarget)
{
    if (!Unit::ApplyEffect(effect, std::move(attackTarget)))
        return false;
    Kex::GainEffect(effect);
    return true;
}

void UnitPlayer::Perform(int type, float duration, bool)
{
    Unit::Perform(type, duration, true);
    StopMove();
}

void UnitPlayer::WaitPerform(float duration, bool)
{
    Unit::WaitPerform(duration, true);
    StopMove();
}

void UnitPlayer::DelayDead(float delay)
{
    StartSequence(_DelayDead(delay));
}

// `destroyed` is set before the wait, so OnFrame and TakesInput treat the player as dead during
// the delay. A delay of zero or less reports at once.
Engine::Sequence UnitPlayer::_DelayDead(float delay)
{
    destroyed = true;
    if (delay > 0)
        co_await Engine::Seconds(delay);
    GameControl::PlayerDie();
}

// Revive goes first, so that nothing it does to the hit points can override the share set here.
// With a full value of 200, an `hpPerc` of 0.5 gives 100.
void UnitPlayer::Reborn(float hpPerc)
{
    Revive();
    curHitPointFull = GetFullHitPoint();
    hitPoint = curHitPointFull * hpPerc;
    if (uAnimation)
        uAnimation->Dash();
    AttachPooled(rebornEffect, Vector3::Zero, RebornVisualLifetime);
    AddEffect(Effect_DB::CloneItem(RebornEffectId, this, this));
}

/// Null without a template.
Ref<Engine::SceneObject> UnitPlayer::AttachPooled(Ref<Engine::SceneObject> original, Vector3 offset, float lifetime)
{
    if (!original)
        return nullptr;
    // The offset is added along the world's axes and does not turn with the player. Only after the
    // parenting below does the object follow.
    const Ref<Engine::SceneObject> object =
        ObjectPoolManager::Spawn(original, Position() + offset, GetTransform().Rotation(), lifetime);
    object->GetTransform().SetParent(GetTransform());
    return object;
}

// A follower is matched by identity, so adding it twice changes its priority instead of making a
// second entry.
void UnitPlayer::AddFollowing(UnitAI& unit, int priority)
{
    auto& followers = currentFollowing.Items();
    const auto known = std::ranges::find_if(followers, [&](const FollowingInfo& entry) { return entry.unit == &unit; });
    if (known != followers.end())
        known->priority = priority;
    else
        followers.push_back({unit, priority});
    ResequenceFollowers();
}

void UnitPlayer::RemoveFollowing(Ref<UnitAI> unit)
{
    if (currentFollowing.RemoveIf([&](const FollowingInfo& entry) { return entry.unit == unit; }) > 0)
        ResequenceFollowers();
}

// Entries whose unit is gone must go first, because the sort reads the instance ID through the
// unit. The ID breaks ties, which keeps equal priorities in the same order at every call: (5, ID
// 3), (1, ID 7) and (5, ID 9) end as 9, 3, 7.
void UnitPlayer::ResequenceFollowers()
{
    currentFollowing.RemoveIf([](const FollowingInfo& entry) { return !entry.unit; });
    std::ranges::sort(currentFollowing.Items(), std::greater(),
                      [](const FollowingInfo& entry) { return std::pair(entry.priority, entry.unit->InstanceId()); });
    // With three followers and two points, the third keeps the offset it had.
    for (int i = 0; i < std::min(currentFollowing.Count(), FormationPoints.Count()); ++i)
        currentFollowing[i].unit->SetMoveTargetOffset(FormationPoints[i]);
}

void UnitPlayer::EnableShoulderWeapon(bool enabled)
{
    if (shoulderWeapon)
        shoulderWeapon->Owner().SetActive(enabled);
}

void UnitPlayer::SetShoulderWeaponTarget(Ref<Unit> tgt)
{
    if (shoulderWeapon)
        shoulderWeapon->SetCustomTarget(std::move(tgt));
}

} // namespace Kestrix
