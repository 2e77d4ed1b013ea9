/*
 * Spawns what a shot leaves behind: muzzle and impact effects, an object where it hits and objects
 * dropped at intervals in flight. Everything comes from the object pool, and the hit and periodic
 * objects are also given the shot's source unit.
 */
#include "battle/combat/abilities/custom/CustomAbilityBase.h"
#include "battle/combat/shots/ShootObjectBase.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

void ShootObjectBase::WeaponShootEffect(Vector3 pos, Quaternion rot, Ref<Engine::Transform> shootPoint)
{
    ShootEffect(pos, rot, std::move(shootPoint));
}

void ShootObjectBase::ShootEffect(Vector3 pos, Quaternion rot, Ref<Engine::Transform>)
{
    if (shootEffect)
        ObjectPoolManager::Spawn(shootEffect, pos, rot,
                                 destroyShootEffect ? destroyShootDuration : ObjectPoolManager::UntilReturned);
}

void ShootObjectBase::HitEffect(Vector3 pos)
{
    if (hitEffect)
        ObjectPoolManager::Spawn(hitEffect, pos, {},
                                 destroyHitEffect ? destroyHitDuration : ObjectPoolManager::UntilReturned);
}

// A null collider means that nothing was struck; onlyEffectOnHit then suppresses the effect.
void ShootObjectBase::ShowImpact(const Ref<Engine::Collider>& col, Vector3 offset)
{
    if (!onlyEffectOnHit || !col.IsNull())
        HitEffect(GetTransform().Position() + offset);
}

void ShootObjectBase::HitSpawn()
{
    if (!hitSpawn)
        return;
    const Quaternion offset = Quaternion::Euler(hitSpawnRotationOffset);
    // With the shot turned 90 degrees about the vertical and an offset of 30, the object faces 120
    // if relative, else 30.
    const Quaternion rotation = hitSpawnRelative ? GetTransform().Rotation() * offset : offset;
    CustomAbilityBase::GiveSource(ObjectPoolManager::Spawn(hitSpawn, GroundPoint() + groundOffset, rotation), srcUnit);
}

void ShootObjectBase::UpdatePeriodicSpawn()
{
    if (!periodicSpawn || pSpawn_curCount >= pSpawn_maxCount)
        return;
    pSpawn_tick -= Engine::Time::Delta();
    if (pSpawn_tick > 0)
        return;
    // The timer restarts at the full interval, so one call spawns at most one object, however long
    // the frame.
    pSpawn_tick = pSpawn_interval;
    ++pSpawn_curCount;

    const Ref<Engine::SceneObject> spawned =
        ObjectPoolManager::Spawn(periodicSpawn, GroundPoint() + pSpawn_groundOffset, {});
    Engine::Transform& transform = spawned->GetTransform();
    // A temporary object takes the shot's rotation once and stays behind; otherwise a relative one
    // is parented and moves with the shot.
    if (pSpawnRelative && pSpawnTemporarily) {
        transform.SetRotation(GetTransform().Rotation() * Quaternion::Euler(pSpawnRotationOffset));
    } else if (pSpawnRelative) {
        transform.SetParent(GetTransform());
        transform.SetLocalEulerAngles(pSpawnRotationOffset);
    }
    CustomAbilityBase::GiveSource(spawned, srcUnit);
}

} // namespace Kestrix
