/*
 * Describes an effect to the engine, makes fresh runtime copies of it and decides whether it may
 * apply. Clone separates the settings, which are carried over, from the running state, which is
 * reset. IsWeaponApplicable tests the weapon and Applicable tests units, states, cooldown and
 * distance; neither calls the other, so a caller that cares about both must ask both.
 */
#include "battle/combat/effects/Effect.h"

#include "battle/combat/effects/Effect_DB.h"
#include "battle/combat/support/Definitions.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/units/Unit.h"
#include "content/resources/ResModuleUtility.h"

namespace Kestrix {

ENGINE_TYPE(Effect, Item);

// `activated` is registered under two spellings that reach the same member, so writing one changes
// the other. The object references at the end go to Holds and get no field name here.
void Effect::Describe(Engine::Type<Effect>& type)
{
    type.Constructor<>()
        .Field("desp", &Effect::desp)
        .Field("showOnUI", &Effect::showOnUI)
        .Field("replaceEffect", &Effect::replaceEffect)
        .Field("cooldown", &Effect::cooldown)
        .Field("applyUnitType", &Effect::applyUnitType)
        .Field("applyType", &Effect::applyType)
        .Field("applyWeaponTag", &Effect::applyWeaponTag)
        .Field("weaponID", &Effect::weaponID)
        .Field("hitChance", &Effect::hitChance)
        .Field("applyDelay", &Effect::applyDelay)
        .Field("applyCondition", &Effect::applyCondition)
        .Field("applyConditionParam", &Effect::applyConditionParam)
        .Field("applyOwnerState", &Effect::applyOwnerState)
        .Field("applyTargetState", &Effect::applyTargetState)
        .Field("checkDistance", &Effect::checkDistance)
        .Field("distance", &Effect::distance)
        .Field("applyTime", &Effect::applyTime)
        .Field("loopInterval", &Effect::loopInterval)
        .Field("curLoopTick", &Effect::curLoopTick)
        .Field("durationType", &Effect::durationType)
        .Field("duration", &Effect::duration)
        .Field("maxDuration", &Effect::maxDuration)
        .Field("triggerEffectOnApply", &Effect::triggerEffectOnApply)
        .Field("triggerEffectID", &Effect::triggerEffectID)
        .Field("triggerRange", &Effect::triggerRange)
        .Field("triggerTargetType", &Effect::triggerTargetType)
        .Field("triggerCenter", &Effect::triggerCenter)
        .Field("triggerRadius", &Effect::triggerRadius)
        .Field("maxStackCount", &Effect::maxStackCount)
        .Field("stackType", &Effect::stackType)
        .Field("props", &Effect::props)
        .Field("effectObjName", &Effect::effectObjName)
        .Field("effectObjRelative", &Effect::effectObjRelative)
        .Field("effectTemporary", &Effect::effectTemporary)
        .Field("effectObjPosOffset", &Effect::effectObjPosOffset)
        .Field("effectObjRotOffset", &Effect::effectObjRotOffset)
        .Field("showEffectColor", &Effect::showEffectColor)
        .Field("effectColor", &Effect::effectColor)
        .Field("spawnObjName", &Effect::spawnObjName)
        .Field("spawnObjRelative", &Effect::spawnObjRelative)
        .Field("spawnTemporary", &Effect::spawnTemporary)
        .Field("spawnObjPosOffset", &Effect::spawnObjPosOffset)
        .Field("spawnObjRotOffset", &Effect::spawnObjRotOffset)
        .Field("caster", &Effect::caster, Engine::ScriptOnly)
        .Field("owner", &Effect::owner, Engine::ScriptOnly)
        .Field("expired", &Effect::expired, Engine::ScriptOnly)
        .Field("activated", &Effect::activated, Engine::ScriptOnly)
        .Field("Activated", &Effect::activated, Engine::ScriptOnly)
        .Holds(&Effect::effectObj, &Effect::effectObjInstance, &Effect::spawnObj, &Effect::spawnObjInstance);

    type.StaticMethod("GetTargetTypes", &Effect::GetTargetTypes)
        .StaticMethod("GetTargetLayerMask", &Effect::GetTargetLayerMask)
        .StaticMethod("modEffAttr", &Effect::modEffAttr)
        .Method("Clone", &Effect::Clone)
        .Method("GetProperty", &Effect::GetProperty)
        .Method("GetPropertyInt", &Effect::GetPropertyInt)
        .Method("GetPropertyFloat", &Effect::GetPropertyFloat)
        .Method("GetPropertyBool", &Effect::GetPropertyBool)
        .Method("TryGetPropIdx", &Effect::TryGetPropIdx)
        .Method("CalcProp", &Effect::CalcProp)
        .Method("modEffProperty", &Effect::modEffProperty)
        .Method("ReplaceEffectAttr", &Effect::ReplaceEffectAttr)
        .Method("IsWeaponApplicable", &Effect::IsWeaponApplicable)
        .Method("Applicable", &Effect::Applicable)
        .Method("TriggerEffect", &Effect::TriggerEffect)
        .Method("addTriggerEffect", &Effect::addTriggerEffect)
        .Method("Preload", &Effect::Preload)
        .Method("Deref", &Effect::Deref)
        .Method("CreateEffectObject", &Effect::CreateEffectObject)
        .Method("SyncEffectObjectPosition", &Effect::SyncEffectObjectPosition)
        .Method("DestroyEffectObject", &Effect::DestroyEffectObject)
        .Method("TriggerSpawn", &Effect::TriggerSpawn)
        .Method("GetEffectObjInstance", &Effect::GetEffectObjInstance)
        .Method("GetSpawnObjInstance", &Effect::GetSpawnObjInstance);
}

Effect::Effect() = default;

// Starts from a member copy and then resets what belongs to a running effect. A new member is
// therefore carried over unless it is reset here, which matters for anything that is runtime
// state.
Ref<Effect> Effect::Clone() const
{
    Ref<Effect> clone = New<Effect>(*this);
    // Both are derived from the settings: the loop counter starts at a full interval, and
    // maxDuration takes the present duration, replacing the value that was copied.
    clone->curLoopTick = loopInterval;
    clone->maxDuration = duration;
    clone->props = Definitions::CloneEach(props);

    clone->desp.clear();
    // A clone with applyType SingleWeapon matches no ordinary weapon ID until its weaponID is set
    // again.
    clone->weaponID = -1;
    // The copied references would still point to the original's spawned objects and units, so the
    // clone could act on things that are not its own.
    clone->effectObjInstance = clone->spawnObjInstance = nullptr;
    clone->caster = clone->owner = nullptr;
    clone->expired = clone->activated = false;

    // Records the clone in the database's list when there is a database; otherwise the clone is
    // still returned, just not listed.
    if (Effect_DB::instance)
        Effect_DB::instance->cloneList.Add(clone);
    return clone;
}

// A Common effect passes even without a weapon, so that test must come before the null check. The
// other types need a weapon, and those without a case of their own accept any.
bool Effect::IsWeaponApplicable(const Ref<Weapon>& wp) const
{
    if (applyType == EffectApplyType::Common)
        return true;
    if (!wp)
        return false;
    switch (applyType) {
    case EffectApplyType::SingleWeapon: return wp->instanceID == weaponID;
    case EffectApplyType::SameWeaponTag: return wp->weaponTag == applyWeaponTag;
    default: return true;
    }
}

// Needs a holder, but the target may be null. A hitChance of 0 or less rules the effect out, while
// a higher one merely passes: no chance is rolled here.
bool Effect::Applicable(const Ref<Unit>& holder, const Ref<Unit>& target) const
{
    if (ID < 0 || hitChance <= 0 || !holder)
        return false;
    // An empty applyUnitType sets no limit. The type tested is the holder's, not the target's.
    if (applyUnitType != UnitType() && !IsWithin(holder->unitType, applyUnitType))
        return false;
    if (applyOwnerState != EffectApplyTargetState::None && !holder->IsInEffectState(applyOwnerState))
        return false;
    // A required target state fails when there is no target, unlike the distance test below, which
    // a missing target passes.
    if (applyTargetState != EffectApplyTargetState::None && !(target && target->IsInEffectState(applyTargetState)))
        return false;
    if (holder->IsEffectInCD(*this))
        return false;
    return !checkDistance || !target || IsWithinDistance(*holder, *target);
}

// The sign of `distance` picks the rule: 5 demands a gap of at least 5, -5 a gap of at most 5, and
// 0 sets no limit. A gap of 4 is too near for 5, a gap of 6 too far for -5, and exactly 5
// satisfies both.
bool Effect::IsWithinDistance(Unit& holder, Unit& target) const
{
    // Measured from the holder's position to the target unit, so swapping the two can give another
    // result.
    const float gap = Kex::DistanceToUnitBound(holder.Position(), target);
    const bool tooNear = distance > 0 && gap < distance;
    const bool tooFar = distance < 0 && gap > -distance;
    return !tooNear && !tooFar;
}

} // namespace Kestrix
