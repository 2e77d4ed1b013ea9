#pragma once

#include "battle/combat/effects/EffectEnums.h"
#include "battle/combat/effects/EffectKey.h"
#include "battle/combat/effects/EffectProp.h"
#include "battle/core/support/Item.h"
#include "battle/core/units/UnitTypes.h"

class ResModuleUtility;

namespace Kestrix {

class Weapon;

/// A buff or debuff: a definition in Effect_DB, or a clone of one that a unit applies, stacks and expires.
class Effect : public Item {
public:
    static void Describe(Engine::Type<Effect>& type);
    static UnitType GetTargetTypes(EffectTriggerTarget targetType);
    static int GetTargetLayerMask(EffectTriggerTarget targetType);
    /// Merges by an operation digit; any but 1 to 4 keeps `origVal`.
    static float modEffAttr(float origVal, float modVal, int op);

    Effect();

    /// A fresh application of this definition, listed in the database. It shows only what was preloaded before.
    Ref<Effect> Clone() const;

    /// Of the first property with that key; 0 when there is none.
    float GetProperty(int pType) const;
    int GetPropertyInt(int pType) const;
    /// A percentage as a fraction.
    float GetPropertyFloat(int pType) const;
    bool GetPropertyBool(int pType) const;
    /// -1 when there is none.
    int TryGetPropIdx(int pType) const;
    /// Stores the present value of every computed property.
    void CalcProp();
    /// Merges one property in; an operation digit other than 1 to 4 replaces the value.
    void modEffProperty(const EffectProp& prop);
    /// Merges all properties of `newEff` in; those of an EffModAttrType change this effect's own fields.
    void ReplaceEffectAttr(const Effect& newEff);

    bool IsWeaponApplicable(const Ref<Weapon>& wp) const;
    /// The gate before each application. It does not roll `hitChance`.
    bool Applicable(const Ref<Unit>& holder, const Ref<Unit>& target) const;

    /// Hands out the follow-up effect, if there is one.
    void TriggerEffect(Ref<Unit> target);
    void addTriggerEffect(int effID, Ref<Unit> from, Ref<Unit> receiver, Ref<Unit> target);

    void Preload(ResModuleUtility& utility);
    /// Lets go of the visual. The spawn object stays loaded.
    void Deref();
    /// `lifetime` counts for a Once effect only. `isEffecting`: the unit shows this visual already.
    void CreateEffectObject(Ref<Unit> unit, float lifetime, bool isEffecting);
    void SyncEffectObjectPosition(const Ref<Unit>& unit);
    void DestroyEffectObject();
    /// At the owner when no unit is given.
    void TriggerSpawn(Ref<Unit> centerUnit);
    Ref<Engine::SceneObject> GetEffectObjInstance() const { return effectObjInstance; }
    Ref<Engine::SceneObject> GetSpawnObjInstance() const { return spawnObjInstance; }

    std::string desp;
    bool showOnUI = true;
    int replaceEffect = 0;
    float cooldown = 0;
    UnitType applyUnitType{}; ///< Empty: any owner.
    EffectApplyType applyType = EffectApplyType::Common;
    WeaponTag applyWeaponTag = WeaponTag::None;
    int weaponID = -1;
    float hitChance = 1;
    float applyDelay = 0;
    EffectApplyCondition applyCondition = EffectApplyCondition::None;
    int applyConditionParam = 0;
    EffectApplyTargetState applyOwnerState = EffectApplyTargetState::None;
    EffectApplyTargetState applyTargetState = EffectApplyTargetState::None;
    bool checkDistance = false;
    float distance = 0; ///< Positive: the target must be at least this far. Negative: at most that far.
    EffectApplyTime applyTime = EffectApplyTime::Always;
    float loopInterval = 0;
    float curLoopTick = 0;
    EffectDurationType durationType = EffectDurationType::Once;
    float duration = 2.5f; ///< Counts down on a clone.
    float maxDuration = 2.5f;

    bool triggerEffectOnApply = false;
    int triggerEffectID = 0;
    EffectTriggerRange triggerRange = EffectTriggerRange::Single;
    EffectTriggerTarget triggerTargetType = EffectTriggerTarget::Owner_Single;
    EffectTriggerCenter triggerCenter = EffectTriggerCenter::Owner;
    float triggerRadius = 0;

    int maxStackCount = 1;
    EffectStackType stackType = EffectStackType::KeepDuration;
    List<Ref<EffectProp>> props;

    Ref<Engine::SceneObject> effectObj;
    std::optional<std::string> effectObjName;
    Ref<Engine::SceneObject> effectObjInstance;
    bool effectObjRelative = false;
    bool effectTemporary = false; ///< A relative visual is placed once instead of attached.
    Vector3 effectObjPosOffset;
    Vector3 effectObjRotOffset;
    bool showEffectColor = false;
    Color effectColor = Color::Clear;

    std::optional<std::string> spawnObjName;
    Ref<Engine::SceneObject> spawnObj;
    Ref<Engine::SceneObject> spawnObjInstance;
    bool spawnObjRelative = false;
    bool spawnTemporary = false;
    Vector3 spawnObjPosOffset;
    Vector3 spawnObjRotOffset;

    Ref<Unit> caster;
    Ref<Unit> owner;
    bool expired = false;
    bool activated = false; ///< An owner-state effect is on.

private:
    bool IsWithinDistance(Unit& holder, Unit& target) const;
    bool MergeOwnField(const EffectProp& prop);
    Ref<Unit> SingleReceiver(const Ref<Unit>& target) const;
    void TriggerOnAll();
    void TriggerInArea(const Ref<Unit>& target);
};

} // namespace Kestrix
