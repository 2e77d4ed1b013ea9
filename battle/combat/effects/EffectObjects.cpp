/*
 * Loads, shows and takes away the two scene objects an effect can have: a visual on the unit that
 * carries it and an object spawned when it triggers. Preload fills the templates, and without a
 * template CreateEffectObject and TriggerSpawn do nothing. Both take an instance from the pool and
 * let Place set its pose; SyncEffectObjectPosition then keeps a visual that is not relative at its
 * unit.
 */
#include "battle/combat/abilities/custom/CustomAbilityBase.h"
#include "battle/combat/effects/Effect.h"
#include "battle/combat/support/Definitions.h"
#include "battle/core/units/Unit.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {

constexpr int PooledObjects = 5;
/// The unit takes a lasting effect's visual away; this is only a backstop.
constexpr float LastingVisualSeconds = 10000;

void Place(Engine::Transform& object, Unit& unit, bool relative, bool temporary, Vector3 offset, Vector3 angles)
{
    // A free object gets only its world rotation here; its position is whatever the caller has
    // set.
    if (!relative) {
        object.SetEulerAngles(angles);
        return;
    }
    if (temporary) {
        // The offset is added along the world axes, so the unit's rotation does not turn it.
        object.SetPosition(unit.Position() + offset);
    } else {
        // The parent comes first because the local position and angles that follow are measured
        // against it.
        object.SetParent(unit.GetTransform());
        object.SetLocalPosition(offset);
    }
    object.SetLocalEulerAngles(angles);
}

} // namespace

void Effect::Preload(ResModuleUtility& utility)
{
    if (Definitions::IsKey(effectObjName))
        effectObj = Definitions::LoadPooled(utility, effectObjName, PooledObjects);
    if (Definitions::IsKey(spawnObjName))
        spawnObj = Definitions::LoadPooled(utility, spawnObjName, PooledObjects);
}

void Effect::Deref()
{
    Definitions::Release(effectObj);
}

void Effect::CreateEffectObject(Ref<Unit> unit, float lifetime, bool isEffecting)
{
    if (!effectObj || !unit || isEffecting)
        return;
    const float seconds = durationType == EffectDurationType::Once ? lifetime : LastingVisualSeconds;
    effectObjInstance = ObjectPoolManager::Spawn(effectObj, unit->Position(), {}, seconds);
    // This positions only a visual that is not relative; Place handles the relative ones.
    SyncEffectObjectPosition(unit);
    Place(effectObjInstance->GetTransform(), *unit, effectObjRelative, effectTemporary, effectObjPosOffset,
          effectObjRotOffset);
}

void Effect::SyncEffectObjectPosition(const Ref<Unit>& unit)
{
    // The offset is in the unit's own space and so turns with the unit.
    if (effectObjInstance && !effectObjRelative && unit)
        effectObjInstance->GetTransform().SetPosition(unit->GetTransform().TransformPoint(effectObjPosOffset));
}

void Effect::DestroyEffectObject()
{
    // The field is emptied before the object goes back, so a second call finds null and cannot
    // return the same instance twice.
    if (const Ref<Engine::SceneObject> shown = std::exchange(effectObjInstance, nullptr))
        ObjectPoolManager::Unspawn(shown);
}

void Effect::TriggerSpawn(Ref<Unit> centerUnit)
{
    const Ref<Unit> center = centerUnit ? centerUnit : owner;
    if (!spawnObj || !center)
        return;
    spawnObjInstance = ObjectPoolManager::Spawn(spawnObj, center->Position(), {});
    CustomAbilityBase::GiveSource(spawnObjInstance, caster);
    Place(spawnObjInstance->GetTransform(), *center, spawnObjRelative, spawnTemporary, spawnObjPosOffset,
          spawnObjRotOffset);
}

} // namespace Kestrix
