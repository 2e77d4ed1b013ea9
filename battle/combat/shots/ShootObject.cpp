/*
 * Flies straight ahead, shortening a step that would meet something, and handles hits on the way.
 * Contact filters the collider, strikes, then lets the shot bounce or split before Hit decides
 * whether it flies on or ends. Units that stay inside can be struck again through OnTriggerStay,
 * paced by the same cooldown.
 */
#include "battle/combat/shots/ShootObject.h"

#include "battle/combat/support/Colliders.h"
#include "battle/combat/support/Countdown.h"

namespace Kestrix {

ENGINE_TYPE(ShootObject, ShootObjectBase);

void ShootObject::Describe(Engine::Type<ShootObject>& type)
{
    type.Field("continousDamage", &ShootObject::continousDamage)
        .Field("damageCooldown", &ShootObject::damageCooldown)
        .Field("currentCooldown", &ShootObject::currentCooldown, Engine::ScriptOnly);
}

void ShootObject::Shoot(ShootObjectInfo& soInfo)
{
    type = _SOType::Simple;
    ShootObjectBase::Shoot(soInfo);
}

void ShootObject::ResetForReuse()
{
    ShootObjectBase::ResetForReuse();
    currentCooldown = 0;
}

float ShootObject::GetRangePerFrame() const
{
    return type == _SOType::Simple ? Engine::Time::Delta() * GetSpeed() : 0;
}

void ShootObject::OnFrame()
{
    Countdown::Tick(currentCooldown);
    if (state != _State::Shot)
        return;
    const float step = StepToContact(GetRangePerFrame(), hitPoint);
    if (type == _SOType::Simple) {
        travelledDistance += step;
        GetTransform().Translate(Vector3::Forward * step);
        // A null collider marks the end of range or lifetime.
        if (IsFlightOver())
            Contact(nullptr);
    }
    UpdatePeriodicSpawn();
}

void ShootObject::Contact(Ref<Engine::Collider> col)
{
    const Ref<Unit> unit = UnitOf(col);
    // Dead units and pets are passed before BeginHit, so they do not count as the hit in progress.
    if (unit && (unit->IsDead() || unit->unitType == UnitType::Pet))
        return;
    if (PassesFriend(col, Blockers::Stop) || !BeginHit(col))
        return;
    // Keeps OnTriggerStay from striking again right after this hit.
    currentCooldown = damageCooldown;
    StrikeOrEnd(col);
    NotifyBounce(col);
    BounceOrSplit(col);
    Hit(col);
}

void ShootObject::OnTriggerStay(Engine::Collider& other)
{
    if (!continousDamage || damageCooldown <= 0 || currentCooldown > 0)
        return;
    if (!UnitOf(other) || PassesFriend(other, Blockers::Stop))
        return;
    currentCooldown = damageCooldown;
    Strike(other);
    HitEffect(other.ClosestPointOnBounds(GetTransform().Position()));
}

void ShootObject::Hit(Ref<Engine::Collider> col)
{
    ShowImpact(col);
    HitSpawn();
    // The end of a free flight has no collider and so cannot continue. Piercing takes the place of
    // bouncing when shootThrough is set.
    const bool fliesOn =
        !col.IsNull() && (shootThrough ? TryPierce(col->Owner().Layer()) : BouncesOn(col->Owner().Layer()));
    if (fliesOn && !IsFlightOver())
        state = _State::Shot;
    else
        ProjectileHitDelay();
}

bool ShootObject::BouncesOn(int layer) const
{
    if (forceDestroyProjectile)
        return false;
    // The counters include the present bounce, hence the >=.
    const bool offWalls = enableBounceWall && bounceWallCount > 0 && bounceWallCount >= curBounceWallCount;
    // With a count of 2, a counter at 2 still flies on and one at 3 does not.
    const bool offMonsters =
        enableBounceMonster && bounceMonsterCount > 0 && bounceMonsterCount >= curBounceMonsterCount;
    return (offWalls && !Kex::UnitLayers.Contains(layer)) || (offMonsters && layer == Kex::GetLayerMonster());
}

bool ShootObject::TryPierce(int layer)
{
    // Player-layer colliders use up no allowance.
    if (layer == Kex::GetLayerPlayer())
        return true;
    const bool monster = layer == Kex::GetLayerMonster();
    int& passed = monster ? curMonsterThroughAmount : curBuildingThroughAmount;
    // An amount of 2 lets two monsters through and stops at the third; an amount of 0 stops at the
    // first. Layers other than monsters share the building allowance.
    if (passed >= (monster ? monsterThroughAmount : buildingThroughAmount))
        return false;
    ++passed;
    return true;
}

} // namespace Kestrix
