/*
 * Delivers an attack on contact and leaves the object in play, so it can touch further colliders.
 * With blocking on, a contact may also send another shot back to the pool first.
 */
#include "battle/combat/shots/SO_Satellite.h"

#include "battle/core/player/UnitPlayer.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

ENGINE_TYPE(SO_Satellite, ShootObjectBase);

void SO_Satellite::Describe(Engine::Type<SO_Satellite>& type)
{
    type.Field("canBlockAttack", &SO_Satellite::canBlockAttack, Engine::TemplateOnly);
}

void SO_Satellite::Shoot(ShootObjectInfo& soInfo)
{
    type = _SOType::Throw; // What the scripts know a launched satellite as.
    ShootObjectBase::Shoot(soInfo);
}

Ref<ShootObjectBase> SO_Satellite::BlockedShot(Engine::Collider& col) const
{
    const Ref<ShootObjectBase> shot = canBlockAttack ? col.GetComponent<ShootObjectBase>() : nullptr;
    // A shot that has no source unit is left alone, just like one fired by the player.
    return shot && shot->srcUnit && !shot->TryGetUnitPlayer() ? shot : nullptr;
}

void SO_Satellite::Contact(Ref<Engine::Collider> col)
{
    if (PassesFriend(col, Blockers::Stop))
        return;
    if (const Ref<ShootObjectBase> shot = BlockedShot(*col))
        ObjectPoolManager::Unspawn(shot->Owner());
    HitEffect(GetTransform().Position());
    // This still runs after a blocked shot was removed.
    ValidateAndApplyAttack(col);
}

} // namespace Kestrix
