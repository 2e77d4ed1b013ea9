/*
 * Builds a one-off attack from the trigger's damage range, applies it to the player that made
 * contact, and then runs the shared trigger steps.
 */
#include "battle/world/triggers/TriggerPlayer_Damage.h"

#include "battle/combat/effects/AttackInstance.h"
#include "battle/combat/effects/AttackStats.h"

namespace Kestrix {

ENGINE_TYPE(TriggerPlayer_Damage, Trigger);

void TriggerPlayer_Damage::Describe(Engine::Type<TriggerPlayer_Damage>& type)
{
    using T = TriggerPlayer_Damage;
    type.Field("damageMin", &T::damageMin).Field("damageMax", &T::damageMax);
}

void TriggerPlayer_Damage::OnPlayerContact(UnitPlayer& player)
{
    const Ref<AttackStats> stats = New<AttackStats>();
    stats->damageMin = static_cast<float>(damageMin);
    stats->damageMax = static_cast<float>(damageMax);
    // The player's own unit type, so that the attack covers the unit it is applied to.
    stats->attackRange = player.unitType;
    // The first argument is the attacking unit, and a trigger has none.
    player.ApplyAttack(*New<AttackInstance>(nullptr, stats, nullptr, false));
    Triggered();
}

} // namespace Kestrix
