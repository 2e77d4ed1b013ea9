/*
 * Filters contacts and turns an accepted one into damage. BeginHit admits one hit at a time, and
 * Strike shakes the camera and applies the attack, either to the unit struck or, when the attack
 * has a radius, to the units around the shot. Both ways go through Reach, which decides whether a
 * unit can be hurt, and Deliver, which does it.
 */
#include "battle/combat/effects/EffectEnums.h"
#include "battle/combat/shots/ShootObjectBase.h"
#include "battle/combat/support/Colliders.h"
#include "battle/combat/support/CombatMath.h"
#include "battle/combat/support/NearbyColliders.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/support/KexPhysics.h"

namespace Kestrix {

void ShootObjectBase::OnTriggerEnter(Engine::Collider& other)
{
    Contact(other);
}

// True means the shot flies on through a friend. Unless blockers is Pass, a unit with
// canBlockFriendAttack stops it.
bool ShootObjectBase::PassesFriend(const Ref<Engine::Collider>& col, Blockers blockers) const
{
    if (!col || GameControl::SOHitFriendly() || !Kex::IsFriend(srcLayer, col->Owner().Layer()))
        return false;
    if (blockers == Blockers::Pass)
        return true;
    const Ref<Unit> unit = UnitOf(col);
    return !unit || !unit->canBlockFriendAttack;
}

bool ShootObjectBase::BeginHit(const Ref<Engine::Collider>& col)
{
    // A null collider skips the repeat test, so a hit on nothing can still begin.
    if (state == _State::Hit || (col && col == lastHitCollider))
        return false;
    lastHitCollider = col;
    state = _State::Hit;
    return true;
}

void ShootObjectBase::Strike(const Ref<Engine::Collider>& col)
{
    Kex::CameraShake(impactCamShake);
    ValidateAndApplyAttack(col);
}

void ShootObjectBase::StrikeOrEnd(const Ref<Engine::Collider>& col)
{
    EndOnFailure([&] { Strike(col); });
}

void ShootObjectBase::ValidateAndApplyAttack(Ref<Engine::Collider> col)
{
    // The local reference keeps the attack, and with it stats, alive if an effect replaces
    // attInstance midway.
    const Ref<AttackInstance> attack = attInstance;
    if (!attack)
        return;
    AttackStats& stats = *attack->aStats;
    const Ref<Unit> unit = UnitOf(col);
    if (unit && shootThrough)
        CountUp(stats.throughCount);
    if (unit && enableBounceMonster)
        CountUp(stats.bounceCount);

    if (stats.aoeRadius > 0)
        AttackArea(*attack);
    else if (unit && Reach(*unit, stats))
        Deliver(*unit, *attack, stats);
}

void ShootObjectBase::AttackArea(const AttackInstance& attack)
{
    const Vector3 center = GetTransform().Position();
    const AttackStats& stats = *attack.aStats;
    for (const auto& col : NearbyColliders(center, stats.aoeRadius)) {
        const Ref<Unit> unit = UnitOf(col);
        if (!unit || unit == srcUnit || !Reach(*unit, stats))
            continue;
        // Each unit gets its own clone, because the distance differs from unit to unit.
        const Ref<AttackInstance> share = attack.Clone();
        share->isAOE = true;
        share->aoeDistance = Vector3::Distance(center, unit->Position());
        Deliver(*unit, *share, stats);
    }
}

// Not a pure test: it also tints the unit, before the unit type is checked.
bool ShootObjectBase::Reach(Unit& unit, const AttackStats& stats) const
{
    if (!unit.IsInsideAnyAread() || unit.IsInvincible())
        return false;
    if (hitColoring)
        unit.OverrideDamageEffect(hitColor, coloringTime);
    return HasAny(stats.attackRange, unit.unitType);
}

void ShootObjectBase::Deliver(Unit& unit, AttackInstance& attack, const AttackStats& push)
{
    // AfterHit effects run before the damage, so they meet the unit as it was.
    if (castOnHitEvent && srcUnit)
        srcUnit->ActivateEffects(EffectApplyCondition::AfterHit, unit, this);
    unit.ApplyAttack(attack);
    KexPhysics::ApplyAttackForce(GetTransform().Position(), GetTransform().Forward().WithY(0), unit.Owner(), push);
}

} // namespace Kestrix
