/*
 * Registers Unit, its hit stun entries and its enums with the engine's type system, so that
 * members can be reached by string name. Describe is the entry point: it adds the data fields,
 * then the properties and methods, and then states which references the unit holds and which are
 * kept past its destruction. The tables have no logic of their own; a setting gets its meaning
 * from the code that reads it, such as the damage and death routines. A name in quotes is separate
 * from the C++ member, so renaming one leaves the other unchanged.
 */
#include "battle/combat/effects/AttackInstance.h"
#include "battle/combat/effects/Effect.h"
#include "battle/combat/shots/ShootObjectBase.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/animation/UnitAnimation.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/world/spawning/UnitSpawner.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/media/AudioClip.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Kestrix {

ENGINE_TYPE(Unit, Engine::Component);
ENGINE_TYPE(Unit::HitStunConfig);
// The enumerators are listed by hand, so a status added to Unit::Status has to be added here too.
// DashInvincible is the one that IsInvincible accepts as protection by itself; plain Dash gives
// none.
ENGINE_ENUM(Unit::Status, Normal, Focus, Perform, DashInvincible, Dash);
// Interrput makes ReactToHit play the hit animation, while Pause holds the animation for the
// entry's hitStun. Pause is also what damage listeners receive when no entry matches.
ENGINE_ENUM(Unit::HitEffect, Interrput, Pause);
ENGINE_ENUM(Unit::RotateAxis, X, Y, Z);

// An entry is a key and a result. ReactToHit compares hitType and status, which must both match,
// then applies hitStun and effect. The order of entries in hitStunConfigs matters, since the
// search stops at the first match: of two entries for hit type 1 in Normal, the second is never
// used.
void Unit::HitStunConfig::Describe(Engine::Type<HitStunConfig>& type)
{
    type.Field("hitType", &HitStunConfig::hitType)
        .Field("status", &HitStunConfig::status)
        .Field("hitStun", &HitStunConfig::hitStun)
        .Field("effect", &HitStunConfig::effect);
}

void Unit::Describe(Engine::Type<Unit>& type)
{
    // Both helpers extend the same type object. A member left out of them still compiles, but has
    // no name here to be reached by.
    DescribeFields(type);
    DescribeOperations(type);
    // Contact damage, traps, pickups for monsters and shots all reach a unit whose trigger no body carries.
    type.MeetsTriggers();
    // These members get no string name in the tables, so Holds is where the engine learns that the
    // unit refers to them. A new member that holds references and has no Field entry belongs in
    // this list. KeepsWhenDestroyed is narrower and covers what is still read after death:
    // IsInvincible, for one, looks into activeEffect without asking whether the unit is dead.
    type.Holds(&Unit::_living, &Unit::thisRigidbody, &Unit::thisCollider)
        .Holds(&Unit::effectList, &Unit::stateEffectList, &Unit::triggeredEffectList, &Unit::delayActiveEffects,
               &Unit::loopActiveEffects)
        // What the rules read of a dead unit that a shot, an effect or an ability still hands them.
        .KeepsWhenDestroyed(&Unit::attackStats, &Unit::contactAttackStats, &Unit::activeEffect);
}

// Settings and running state share this table: hitPointFull sits beside hitPoint, and
// contactCooldown beside contactCurrentCD. The entries from thisT to activatedEffects are marked
// ScriptOnly, unlike the plain fields above them. activeEffect goes through a getter and a setter
// instead of a member pointer, so Holds names the member itself right after it.
void Unit::DescribeFields(Engine::Type<Unit>& type)
{
    // Some settings work only together. Offspring need isSpawnUponDestroy, a spawnUponDestroy
    // object and a spawnUponDestroyCount from 1 to 1000; 1001 gives a warning and none at all.
    // dObjActiveDuration counts only with autoDestroyDObj, otherwise the destroyed effect stays
    // until it is returned to the pool. A waveID of 0 is a real wave, and a negative one means no
    // wave. hpRegenStagger is the value its counter restarts from whenever damage is noticed.
    // hitPoint is divided by hitPointFull for the health fraction, so 50 of 200 shows as 0.25.
    type.Field("ID", &Unit::ID)
        .Field("configSn", &Unit::configSn)
        .Field("icon", &Unit::icon)
        .Field("unitName", &Unit::unitName)
        .Field("desp", &Unit::desp)
        .Field("enableBold", &Unit::enableBold)
        .Field("enableFakeShadow", &Unit::enableFakeShadow)
        .Field("invincible", &Unit::invincible)
        .Field("specificType", &Unit::specificType)
        .Field("unitType", &Unit::unitType)
        .Field("aimLevel", &Unit::aimLevel)
        .Field("hitPointFull", &Unit::hitPointFull)
        .Field("curHitPointFull", &Unit::curHitPointFull)
        .Field("hitPoint", &Unit::hitPoint)
        .Field("startHitPointAtFull", &Unit::startHitPointAtFull)
        .Field("damageEffectColor", &Unit::damageEffectColor)
        .Field("damageEffectTime", &Unit::damageEffectTime)
        .Field("hpRegenRate", &Unit::hpRegenRate)
        .Field("hpRegenStagger", &Unit::hpRegenStagger)
        .Field("energyFull", &Unit::energyFull)
        .Field("energy", &Unit::energy)
        .Field("energyRate", &Unit::energyRate)
        .Field("startEnergyAtFull", &Unit::startEnergyAtFull)
        .Field("armorType", &Unit::armorType)
        .Field("anchorDown", &Unit::anchorDown)
        .Field("moveSpeed", &Unit::moveSpeed)
        .Field("brakeRange", &Unit::brakeRange)
        .Field("rotateSpeed", &Unit::rotateSpeed)
        .Field("relativeSlots", &Unit::relativeSlots)
        .Field("components", &Unit::components)
        .Field("canMove", &Unit::canMove)
        .Field("canAttack", &Unit::canAttack)
        .Field("canBeContactDamaged", &Unit::canBeContactDamaged)
        .Field("canBeAimed", &Unit::canBeAimed)
        .Field("canBeDamaged", &Unit::canBeDamaged)
        .Field("canBlockFriendAttack", &Unit::canBlockFriendAttack)
        .Field("canBeIndicated", &Unit::canBeIndicated)
        .Field("target", &Unit::target)
        .Field("missionTarget", &Unit::missionTarget)
        .Field("initHatred", &Unit::initHatred)
        .Field("hatredRadius", &Unit::hatredRadius)
        .Field("exitHatredRadius", &Unit::exitHatredRadius)
        .Field("targetTypes", &Unit::targetTypes)
        .Field("enableRangeAttack", &Unit::enableRangeAttack)
        .Field("shootObject", &Unit::shootObject)
        .Field("shootPointList", &Unit::shootPointList)
        .Field("shootPointDelay", &Unit::shootPointDelay)
        .Field("turretObj", &Unit::turretObj)
        .Field("turretRotateAxis", &Unit::turretRotateAxis)
        .Field("smoothTurretRotation", &Unit::smoothTurretRotation)
        .Field("turretTrackingSpeed", &Unit::turretTrackingSpeed)
        .Field("lockdownTurretRotation", &Unit::lockdownTurretRotation)
        .Field("range", &Unit::range)
        .Field("attackCooldown", &Unit::attackCooldown)
        .Field("shootCount", &Unit::shootCount)
        .Field("shootCountAfterMove", &Unit::shootCountAfterMove)
        .Field("curNoHurtCD", &Unit::curNoHurtCD)
        .Field("hitStunConfigs", &Unit::hitStunConfigs)
        .Field("attackStats", &Unit::attackStats)
        .Field("enableContactAttack", &Unit::enableContactAttack)
        .Field("contactCooldown", &Unit::contactCooldown)
        .Field("contactCurrentCD", &Unit::contactCurrentCD)
        .Field("contactAttackStats", &Unit::contactAttackStats)
        .Field("destroyCamShake", &Unit::destroyCamShake)
        .Field("destroyedEffectObj", &Unit::destroyedEffectObj)
        .Field("deathSFX", &Unit::deathSFX)
        .Field("autoDestroyDObj", &Unit::autoDestroyDObj)
        .Field("dObjActiveDuration", &Unit::dObjActiveDuration)
        .Field("isSpawnUponDestroy", &Unit::isSpawnUponDestroy)
        .Field("spawnUponDestroy", &Unit::spawnUponDestroy)
        .Field("spawnUponDestroyCount", &Unit::spawnUponDestroyCount)
        .Field("moveStepSFX", &Unit::moveStepSFX)
        .Field("idleSFX", &Unit::idleSFX)
        .Field("beenHitSFX", &Unit::beenHitSFX)
        .Field("selfDestruct", &Unit::selfDestruct)
        .Field("selfDestructDuration", &Unit::selfDestructDuration)
        .Field("spawnImmunity", &Unit::spawnImmunity)
        .Field("uAnimation", &Unit::uAnimation)
        .Field("waveID", &Unit::waveID)
        .Field("subWaveID", &Unit::subWaveID)
        .Field("spawner", &Unit::spawner)
        .Field("thisT", &Unit::thisT, Engine::ScriptOnly)
        .Field("thisObj", &Unit::thisObj, Engine::ScriptOnly)
        .Field("instanceID", &Unit::instanceID, Engine::ScriptOnly)
        .Field("hatredList", &Unit::hatredList, Engine::ScriptOnly)
        .Field("beHatredList", &Unit::beHatredList, Engine::ScriptOnly)
        .Field("activatedEffects", &Unit::activatedEffects, Engine::ScriptOnly)
        .Property("activeEffect", &Unit::ActiveEffect, &Unit::SetActiveEffect)
        .Holds(&Unit::activeEffect);
}

// A property given one function can only be read, so SetHostile is a method of its own beside
// IsHostile. Unit::IsDead is registered twice, as the property IsDead and as the method
// IsDestroyed. A script that calls IsDestroyed therefore gets the unit's answer and not that of
// Object::IsDestroyed, which CanBeHurt asks separately.
void Unit::DescribeOperations(Engine::Type<Unit>& type)
{
    // Adding an overload to a registered method makes its member pointer ambiguous and breaks the
    // build here until it is cast. The choice of entry matters to callers: ApplyAttack and a
    // negative LostOrGainHP respect CanBeHurt, while a negative GainHitPoint does not. Destroyed
    // runs the full death, while ClearUnit alone skips offspring, drops and the death animation.
    // TakeDamage, LossHitPoint and Revive are not in this table, so scripts cannot call them
    // through it.
    type.Property("IsDead", &Unit::IsDead)
        .Property("IsHostile", &Unit::IsHostile)
        .Property("IsPlayer", &Unit::IsPlayer)
        .Property("IsInsideAnyAread", &Unit::IsInsideAnyAread)
        .Property("GetMoved", &Unit::GetMoved)
        .Method("IsDestroyed", &Unit::IsDead)
        .Method("SetHostile", &Unit::SetHostile)
        .Method("IsStunned", &Unit::IsStunned)
        .Method("IsParalysis", &Unit::IsParalysis)
        .Method("IsFocusing", &Unit::IsFocusing)
        .Method("IsInvincible", &Unit::IsInvincible)
        .Method("IsBuffStatusRepelled", &Unit::IsBuffStatusRepelled)
        .Method("GetRigidbody", &Unit::GetRigidbody)
        .Method("GetCollider", &Unit::GetCollider)
        .Method("EnableCollider", &Unit::EnableCollider)
        .Method("SetWaveID", &Unit::SetWaveID)
        .Method("GetRange", &Unit::GetRange)
        .Method("GetSpeedMultiplier", &Unit::GetSpeedMultiplier)
        .Method("GetRotateSpeed", &Unit::GetRotateSpeed)
        .Method("GetUnitPlayer", &Unit::GetUnitPlayer)
        .Method("GetCurWeapon", &Unit::GetCurWeapon)
        .Method("ApplyAttack", &Unit::ApplyAttack)
        .Method("LostOrGainHP", &Unit::LostOrGainHP)
        .Method("GainHitPoint", &Unit::GainHitPoint)
        .Method("GainEnergy", &Unit::GainEnergy)
        .Method("OverrideHitPoint", &Unit::OverrideHitPoint)
        .Method("GetCurHitPointFull", &Unit::GetCurHitPointFull)
        .Method("GetFullHitPoint", &Unit::GetFullHitPoint)
        .Method("GetFullEnergy", &Unit::GetFullEnergy)
        .Method("GetHitPointRegen", &Unit::GetHitPointRegen)
        .Method("GetEnergyRegen", &Unit::GetEnergyRegen)
        .Method("InitSpawnImmunity", &Unit::InitSpawnImmunity)
        .Method("Destroyed", &Unit::Destroyed)
        .Method("ClearUnit", &Unit::ClearUnit)
        .Method("Perform", &Unit::Perform)
        .Method("WaitPerform", &Unit::WaitPerform)
        .Method("StopWaitPerform", &Unit::StopWaitPerform)
        .Method("UpdatePerformance", &Unit::UpdatePerformance)
        .Method("SetUnitAnimation", &Unit::SetUnitAnimation)
        .Method("AnimateComponent", &Unit::AnimateComponent)
        .Method("LaunchAbilityOnComponent", &Unit::LaunchAbilityOnComponent)
        .Method("LaunchAbilityOnComponents", &Unit::LaunchAbilityOnComponents)
        .Method("SetDamageCallback", &Unit::SetDamageCallback)
        .Method("SetDestroyCallback", &Unit::SetDestroyCallback)
        .Method("SetStunChanged", &Unit::SetStunChanged)
        .Method("SetParalysisChanged", &Unit::SetParalysisChanged)
        .Method("AddOnTriggerEnter", &Unit::AddOnTriggerEnter)
        .Method("RemoveOnTriggerEnter", &Unit::RemoveOnTriggerEnter)
        .Method("ClearOnTriggerEnter", &Unit::ClearOnTriggerEnter)
        .Method("AddOnTriggerStay", &Unit::AddOnTriggerStay)
        .Method("RemoveOnTriggerStay", &Unit::RemoveOnTriggerStay)
        .Method("ClearOnTriggerStay", &Unit::ClearOnTriggerStay)
        .Method("AddOnTriggerExit", &Unit::AddOnTriggerExit)
        .Method("RemoveOnTriggerExit", &Unit::RemoveOnTriggerExit)
        .Method("ClearOnTriggerExit", &Unit::ClearOnTriggerExit)
        .Method("AddOnHPChange", &Unit::AddOnHPChange)
        .Method("RemoveOnHPChange", &Unit::RemoveOnHPChange)
        .Method("AddEffect", &Unit::AddEffect)
        .Method("ActivateEffects", &Unit::ActivateEffects)
        .Method("ActivateEffect", &Unit::ActivateEffect)
        .Method("ApplyEffect", &Unit::ApplyEffect)
        .Method("AddTriggeredEffect", &Unit::AddTriggeredEffect)
        .Method("UpdateActiveEffect", &Unit::UpdateActiveEffect)
        .Method("ClearAllEffect", &Unit::ClearAllEffect)
        .Method("GetAddedEffect", &Unit::GetAddedEffect)
        .Method("GetExistEffect", &Unit::GetExistEffect)
        .Method("IsEffectInCD", &Unit::IsEffectInCD)
        .Method("AddEffectCD", &Unit::AddEffectCD)
        .Method("UpdateEffectCDs", &Unit::UpdateEffectCDs)
        .Method("IsInEffectState", &Unit::IsInEffectState)
        .Method("DamageByEffect", &Unit::DamageByEffect)
        .Method("AddHatred", &Unit::AddHatred)
        .Method("AddBeHatred", &Unit::AddBeHatred)
        .Method("RemoveHatred", &Unit::RemoveHatred)
        .Method("RemoveBeHatred", &Unit::RemoveBeHatred)
        .Method("UpdateHatred", &Unit::UpdateHatred)
        .Method("FindTarget", &Unit::FindTarget)
        .Method("OverrideDamageEffect", &Unit::OverrideDamageEffect)
        .Method("UpdateDamageEffect", &Unit::UpdateDamageEffect)
        .Method("AddRenderers", &Unit::AddRenderers)
        .Method("RemoveRenderers", &Unit::RemoveRenderers);
}

} // namespace Kestrix
