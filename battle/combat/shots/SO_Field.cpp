/*
 * Delivers its attack from a standing trigger at intervals, until its time runs out.
 */
#include "battle/combat/shots/SO_Field.h"

namespace Kestrix {

ENGINE_TYPE(SO_Field, ShootObjectBase);

void SO_Field::Describe(Engine::Type<SO_Field>& type)
{
    type.Field("damageCooldown", &SO_Field::damageCooldown, Engine::TemplateOnly);
}

void SO_Field::Shoot(ShootObjectInfo& soInfo)
{
    type = _SOType::Throw; // What the scripts know a launched field as.
    ShootObjectBase::Shoot(soInfo);
}

void SO_Field::ResetForReuse()
{
    ShootObjectBase::ResetForReuse();
    // A reused field would otherwise inherit the cooldown of its last use.
    lastDamageTime = 0;
}

void SO_Field::OnFrame()
{
    // The exchange lets the delayed removal start just once.
    if (IsOutOfTime() && !std::exchange(isUnspawning, true))
        ProjectileHitDelay();
}

void SO_Field::OnTriggerStay(Engine::Collider& other)
{
    const float now = Engine::Time::Now();
    // With 0.2, a delivery at 1.0 blocks all colliders until 1.2. A friend that is passed does not
    // spend the cooldown.
    if (isUnspawning || now - lastDamageTime < damageCooldown || PassesFriend(other, Blockers::Stop))
        return;
    HitEffect(GetTransform().Position());
    ValidateAndApplyAttack(other);
    state = _State::Hit;
    lastDamageTime = now;
}

} // namespace Kestrix
