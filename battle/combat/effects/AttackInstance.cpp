/*
 * Carries who attacks, with what and with which stats, from the attacker to the code that handles
 * the hit. The constructor takes the source and the stats; the shot, the effect and the hit
 * details keep their defaults until somebody sets them.
 */
#include "battle/combat/effects/AttackInstance.h"

#include "battle/combat/effects/Effect.h"
#include "battle/combat/shots/ShootObjectBase.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/player/UnitPlayer.h"

namespace Kestrix {

ENGINE_TYPE(AttackInstance);

void AttackInstance::Describe(Engine::Type<AttackInstance>& type)
{
    type.Constructor<Ref<Unit>, Ref<AttackStats>, Ref<Weapon>, bool>()
        .Field("srcUnit", &AttackInstance::srcUnit, Engine::ScriptOnly)
        .Field("srcWeapon", &AttackInstance::srcWeapon, Engine::ScriptOnly)
        .Field("srcSO", &AttackInstance::srcSO, Engine::ScriptOnly)
        .Field("srcEffect", &AttackInstance::srcEffect, Engine::ScriptOnly)
        .Field("hitType", &AttackInstance::hitType)
        .Field("destroyType", &AttackInstance::destroyType)
        .Field("isAOE", &AttackInstance::isAOE)
        .Field("aoeDistance", &AttackInstance::aoeDistance)
        .Field("aStats", &AttackInstance::aStats)
        .Field("combineWeaponAStats", &AttackInstance::combineWeaponAStats)
        .Method("Clone", &AttackInstance::Clone)
        .Method("GetSrcPlayer", &AttackInstance::GetSrcPlayer);
}

// The last argument is kept as combineWeaponAStats, whatever the caller's reason for it.
AttackInstance::AttackInstance(Ref<Unit> src, Ref<AttackStats> stats, Ref<Weapon> weapon, bool isWeaponSkill)
    : srcUnit(std::move(src)), srcWeapon(std::move(weapon)), aStats(std::move(stats)),
      combineWeaponAStats(isWeaponSkill)
{}

Ref<AttackInstance> AttackInstance::Clone() const
{
    // The member copy still points to the original's stats. Giving the clone its own lets its
    // counters and damage change without altering the first attack; unit, weapon, shot and effect
    // remain shared.
    Ref<AttackInstance> clone = New<AttackInstance>(*this);
    if (aStats)
        clone->aStats = aStats->Clone();
    return clone;
}

Ref<UnitPlayer> AttackInstance::GetSrcPlayer() const
{
    // Null when the attack has no source unit, so callers must check.
    return srcUnit ? srcUnit->GetUnitPlayer() : nullptr;
}

} // namespace Kestrix
