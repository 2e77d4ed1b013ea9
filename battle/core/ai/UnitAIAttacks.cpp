// An AI unit's turret, volleys, abilities and contact damage.

#include "battle/combat/abilities/Ability_DB.h"
#include "battle/combat/abilities/ExtraAbility.h"
#include "battle/combat/effects/AttackInstance.h"
#include "battle/combat/shots/ShootObjectInfo.h"
#include "battle/core/ai/UnitAI.h"
#include "battle/core/animation/UnitAnimation.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/support/Volley.h"
#include "battle/core/support/WarnOnce.h"
#include "content/resources/ResModuleUtility.h"
#include "engine/physics/Collider.h"
#include "foundation/logging/Debugger.h"

namespace Kestrix {

namespace {

/// Of the unit's range.
constexpr float TrackingRangeFactor = 1.25f;
constexpr float ShortestTrackingDistance = 0.01f;

Ref<ResModuleUtility> BattleResourceLoader()
{
    const Ref<Engine::SceneObject> holder = Engine::SceneObject::Find("Kestrix");
    return holder ? holder->GetComponent<ResModuleUtility>() : nullptr;
}

} // namespace

void UnitAI::TickTurret()
{
    if (lockdownTurretRotation || _aimState == AimState::Still)
        return;
    if (_aimState == AimState::Reset || !target || TargetDistance() > TrackingRangeFactor * GetRange()) {
        _resetTurret();
        return;
    }
    const Vector3 toTarget = (target->Position() - turretObj->Position()).WithY(0);
    Vector3 angles = turretRotation.EulerAngles();
    angles[static_cast<int>(turretRotateAxis)] = Vector3::SignedAngle(GetTransform().Forward(), toTarget, Vector3::Up);
    TurnTurretTo(Quaternion::Euler(angles));
}

void UnitAI::_resetTurret()
{
    TurnTurretTo(Quaternion::Identity);
}

/// A smooth turret turns more slowly the farther its target is, and not at all without one.
void UnitAI::TurnTurretTo(Quaternion wanted)
{
    if (!smoothTurretRotation) {
        turretRotation = wanted;
    } else if (target) {
        const float distance = (target->Position() - turretObj->Position()).WithY(0).Magnitude();
        const float share = Engine::Time::Delta() * turretTrackingSpeed / std::max(ShortestTrackingDistance, distance);
        turretRotation = Quaternion::Slerp(turretRotation, wanted, share);
    }
}

void UnitAI::TryShoot()
{
    if (enableRangeAttack && attackCurrentCD <= 0)
        StartSequence(ShootRoutine());
}

Engine::Sequence UnitAI::ShootRoutine()
{
    attackCurrentCD = attackCooldown;
    if (uAnimation)
        uAnimation->AttackRange();
    Volley volley;
    for (const Ref<Engine::Transform> point : shootPointList) {
        if (point)
            ShootFrom(*point, volley);
        if (shootPointDelay > 0)
            co_await Engine::Seconds(shootPointDelay);
    }
}

void UnitAI::ShootFrom(Engine::Transform& point, Volley& volley)
{
    using AimInfo = ShootObjectBase::AimInfo;

    const Ref<AttackInstance> attack = New<AttackInstance>(this, attackStats->Clone(), nullptr, false);
    if (target)
        targetLastPos = target->Position();
    const Ref<AimInfo> aim = target ? New<AimInfo>(target) : New<AimInfo>(targetLastPos);
    const Quaternion rotation =
        alwaysShootTowardsTarget && target ? Quaternion::LookRotation(targetLastPos - Position()) : point.Rotation();
    if (const Ref<ShootObjectBase> shot = volley.Take(*this, shootObject, point.Position(), rotation))
        shot->Shoot(*New<ShootObjectInfo>(Owner().Layer(), GetRange(), point, attack, aim));
}

void UnitAI::SetUpAbilities()
{
    const Ref<ResModuleUtility> loader = forcePreload ? BattleResourceLoader() : nullptr;
    for (const int abilityID : abilityIDList) {
        const Ref<Ability> ability = Ability_DB::CloneItem(abilityID, this);
        if (!ability) {
            WarnOnce(Name() + " names the unknown ability " + std::to_string(abilityID));
            continue;
        }
        abilityList.Add(ability);
        ability->Init();
        if (loader)
            ability->Preload(*loader);
    }
}

void UnitAI::ReportInstantFinishes()
{
    for (const auto& [abilityID, task] : std::exchange(_instantFinishes, {}))
        OnAbilityFinished(abilityID, task);
}

void UnitAI::UpdateAbilities()
{
    ReportInstantFinishes();
    for (const Ref<Ability> ability : abilityList)
        if (ability)
            ability->Update();
}

Ref<Ability> UnitAI::FindAbility(int abilityID) const
{
    for (const Ref<Ability> ability : abilityList)
        if (ability && ability->ID == abilityID)
            return ability;
    return nullptr;
}

/// Null when there is nobody to use an ability on.
Ref<Unit> UnitAI::AbilityTarget()
{
    if (unitType == UnitType::Neutral) {
        target = this;
        return this;
    }
    if (target)
        return target->IsDead() ? nullptr : target;
    return isHostile ? GameControl::GetPlayer() : nullptr;
}

bool UnitAI::FireAbility(int abilityID)
{
    return FireAbilityFor(abilityID, taskId);
}

bool UnitAI::FireAbilityFor(int abilityID, int task)
{
    const Ref<Ability> ability = GameControl::EnableAbility() ? FindAbility(abilityID) : nullptr;
    const Ref<Unit> aimedAt = ability ? AbilityTarget() : nullptr;
    if (!aimedAt)
        return false;

    // An instant ability finishes inside Activate, before the unit focuses and before a UseAbility task is stored.
    // That finish waits for the next frame, which also keeps a script that answers it with the same command from
    // recursing. Each finish names the task that its ability was fired for, whatever task is current by then.
    const Ref<UnitAI> self = this;
    ability->OnFinish = [self, abilityID, task] { self->_instantFinishes.emplace_back(abilityID, task); };
    ability->Activate(aimedAt->Position(), false, aimedAt);
    ability->OnFinish = [self, abilityID, task] { self->OnAbilityFinished(abilityID, task); };

    ChangeMovementStateTo(MovementState::Still);
    currentAbility = ability;
    if (ability->triggerAnimation && uAnimation)
        uAnimation->LaunchAbility(abilityID);
    SetKinematic(true);
    status = Status::Focus;
    return true;
}

void UnitAI::OnAbilityFinished(int abilityID, int task)
{
    // An ability that finishes after another was started does not end that one's hold.
    if (currentAbility && currentAbility->ID == abilityID) {
        SetKinematic(false);
        status = Status::Normal;
    }
    if (task >= 0) {
        GameControl::GetLua()->UnitAI_Tick(task, true);
    } else {
        ChangeMovementStateTo(MovementState::Target);
        Debugger::LogError("LuaAI unknown why ability casted");
    }
}

void UnitAI::OverrideAbilityRange(UnitType mask)
{
    for (const Ref<Ability> ability : abilityList) {
        ability->aStats->attackRange = mask;
        for (const Ref<ExtraAbility> extra : ability->extraAbilities)
            extra->aStats->attackRange = mask;
    }
}

void UnitAI::AIDamageCallback(HitEffect effect)
{
    if (!IsStunned() || !currentAbility)
        return;
    if (effect == HitEffect::Pause)
        currentAbility->Pause(hitStun);
    else if (effect == HitEffect::Interrput)
        currentAbility->Interrupt();
}

void UnitAI::OnAITriggerEnter(Ref<Engine::Collider> other)
{
    const Ref<Unit> unit = other->GetComponent<Unit>();
    if (!unit)
        return;
    // A unit that is destroyed while it touches sends no exit.
    triggerUnits.RemoveIf([](const Ref<Unit>& touching) { return !touching; });
    if (!triggerUnits.Contains(unit))
        triggerUnits.Add(unit);
    if (destroyUponPlayerContact && other->Owner().Layer() == Kex::GetLayerPlayer())
        ClearUnit(true, 0);
}

Ref<Unit> UnitAI::TouchingUnitOf(const Engine::Collider& collider) const
{
    for (const Ref<Unit> unit : triggerUnits)
        if (unit && &unit->Owner() == &collider.Owner())
            return unit;
    return nullptr;
}

/// Every collider inside gets its own call, so only its unit is hurt: one that was switched off sends no exit either.
void UnitAI::OnAITriggerStay(Ref<Engine::Collider> other)
{
    if (const Ref<Unit> victim = TouchingUnitOf(*other))
        OnContact(*victim);
}

void UnitAI::OnAITriggerExit(Ref<Engine::Collider> other)
{
    triggerUnits.Remove(TouchingUnitOf(*other));
}

void UnitAI::OnContact(Unit& victim)
{
    if (victim.contactCurrentCD > 0)
        return;
    // Also when the attack's mask then misses the victim.
    victim.contactCurrentCD = contactCooldown;
    victim.ApplyAttack(*New<AttackInstance>(this, contactAttackStats->Clone(), nullptr, false));
}

} // namespace Kestrix
