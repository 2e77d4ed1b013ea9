/*
 * Passes an effect's follow-up on to other units. TriggerEffect picks the receivers by range: one
 * unit, those around a center, or all tracked units of a kind. Each path ends in addTriggerEffect,
 * which clones the follow-up from Effect_DB and gives it to the receiver.
 */
#include "battle/combat/effects/Effect_DB.h"
#include "battle/combat/support/Colliders.h"
#include "battle/combat/support/NearbyColliders.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/units/UnitTracker.h"

namespace Kestrix {

// The single-unit targets have no kind and give the empty set, which TriggerOnAll takes as nothing
// to do.
UnitType Effect::GetTargetTypes(EffectTriggerTarget targetType)
{
    switch (targetType) {
    case EffectTriggerTarget::Monster: return Kex::UT_Monster;
    case EffectTriggerTarget::PlayerAlly: return Kex::UT_PlayerAlly;
    case EffectTriggerTarget::Pet: return UnitType::Pet;
    case EffectTriggerTarget::Ally: return UnitType::Ally;
    case EffectTriggerTarget::Barrier: return UnitType::Barrier;
    case EffectTriggerTarget::Home: return UnitType::Home;
    default: return {};
    }
}

int Effect::GetTargetLayerMask(EffectTriggerTarget targetType)
{
    using Engine::Layers::Mask;
    switch (targetType) {
    case EffectTriggerTarget::Monster: return Mask(Kex::GetLayerMonster());
    case EffectTriggerTarget::PlayerAlly: return Mask(Kex::GetLayerPlayer()) | Mask(Kex::GetLayerAlly());
    case EffectTriggerTarget::Pet: return Mask(Kex::GetLayerPet());
    // These three share a layer, so the mask alone cannot tell them apart; TriggerInArea also
    // checks the unit's type.
    case EffectTriggerTarget::Ally:
    case EffectTriggerTarget::Barrier:
    case EffectTriggerTarget::Home: return Mask(Kex::GetLayerAlly());
    default: return 0;
    }
}

void Effect::TriggerEffect(Ref<Unit> target)
{
    if (!triggerEffectOnApply)
        return;
    switch (triggerRange) {
    // Only this range passes the target along; the other two give null.
    case EffectTriggerRange::Single: addTriggerEffect(triggerEffectID, owner, SingleReceiver(target), target); break;
    case EffectTriggerRange::AOE: TriggerInArea(target); break;
    case EffectTriggerRange::All: TriggerOnAll(); break;
    }
}

void Effect::addTriggerEffect(int effID, Ref<Unit> from, Ref<Unit> receiver, Ref<Unit> target)
{
    if (!receiver)
        return;
    // The owner of this effect becomes the caster of the follow-up, and the receiver becomes its
    // owner. An unknown ID gives null and adds nothing.
    if (const Ref<Effect> followUp = Effect_DB::CloneItem(effID, from, receiver)) {
        // The follow-up takes over this effect's weapon in place of the one in its definition.
        followUp->weaponID = weaponID;
        receiver->AddTriggeredEffect(followUp, target);
    }
}

Ref<Unit> Effect::SingleReceiver(const Ref<Unit>& target) const
{
    switch (triggerTargetType) {
    case EffectTriggerTarget::Owner_Single: return owner;
    case EffectTriggerTarget::Caster_Single: return caster;
    case EffectTriggerTarget::Target_Single: return target;
    case EffectTriggerTarget::Player_Single: return GameControl::GetPlayer();
    // Group targets such as Monster name no single unit; addTriggerEffect ignores the null.
    default: return nullptr;
    }
}

void Effect::TriggerOnAll()
{
    const UnitType kinds = GetTargetTypes(triggerTargetType);
    if (kinds == UnitType())
        return;
    for (const Ref<Unit>& unit : UnitTracker::GetUnitsByType(kinds))
        addTriggerEffect(triggerEffectID, owner, unit, nullptr);
}

void Effect::TriggerInArea(const Ref<Unit>& target)
{
    const Ref<Unit> center = triggerCenter == EffectTriggerCenter::Target   ? target
                             : triggerCenter == EffectTriggerCenter::Caster ? caster
                                                                            : owner;
    // The chosen center can be null, for example when the center is Target and no target was
    // given.
    if (!center)
        return;
    const UnitType kinds = GetTargetTypes(triggerTargetType);
    for (const auto& col : NearbyColliders(center->Position(), triggerRadius, GetTargetLayerMask(triggerTargetType))) {
        const Ref<Unit> unit = UnitOf(col);
        // With Barrier as the target, the search also finds Home units on the same layer, and the
        // type test drops them. A collider need not belong to a unit, hence the null check.
        if (unit && unit->IsInsideAnyAread() && !unit->IsDead() && HasAny(kinds, unit->unitType))
            addTriggerEffect(triggerEffectID, owner, unit, nullptr);
    }
}

} // namespace Kestrix
