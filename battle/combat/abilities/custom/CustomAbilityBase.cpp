/*
 * Holds what self-acting abilities share: who they act for, where they sit and how a shot leaves
 * them. The spawner hands over the unit through GiveSource, the frame update keeps the object on
 * its muzzle or unit, and derived classes call FireShot from a sequence that they wrap in
 * DestroyAfter.
 */
#include "battle/combat/abilities/custom/CustomAbilityBase.h"

#include "battle/combat/shots/ShootObjectInfo.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/units/Unit.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {
constexpr int PooledShots = 25;
}

ENGINE_TYPE(CustomAbilityBase, Engine::Component);

void CustomAbilityBase::Describe(Engine::Type<CustomAbilityBase>& type)
{
    type.Field("shootObject", &CustomAbilityBase::shootObject)
        .Field("aStats", &CustomAbilityBase::aStats)
        .Field("range", &CustomAbilityBase::range)
        .Field("relativeParent", &CustomAbilityBase::relativeParent)
        .Holds(&CustomAbilityBase::srcUnit, &CustomAbilityBase::srcWeapon)
        .Method("Preload", &CustomAbilityBase::Preload)
        .Method("SetSrcUnit", &CustomAbilityBase::SetSrcUnit)
        .Method("Update", &CustomAbilityBase::OnFrame);
}

void CustomAbilityBase::GiveSource(const Ref<Engine::SceneObject>& object, const Ref<Unit>& unit)
{
    if (const Ref<CustomAbilityBase> custom = object ? object->GetComponent<CustomAbilityBase>() : nullptr)
        custom->SetSrcUnit(unit);
}

void CustomAbilityBase::Preload()
{
    if (shootObject)
        ObjectPoolManager::New(shootObject, PooledShots);
}

// The weapon is read once, so a later change of the unit's weapon is not followed. A null unit
// clears the weapon and the flag as well.
void CustomAbilityBase::SetSrcUnit(Ref<Unit> unit)
{
    srcUnit = std::move(unit);
    srcWeapon = srcUnit ? srcUnit->GetCurWeapon() : nullptr;
    useWeaponAStats = static_cast<bool>(srcWeapon);
}

void CustomAbilityBase::OnFrame()
{
    if (!relativeParent)
        return;
    // Falls back to the unit's own position when there is no weapon, no muzzle or a null first
    // muzzle; with no unit either, the object stays put.
    if (srcWeapon && !srcWeapon->shootPointList.IsEmpty() && srcWeapon->shootPointList[0])
        GetTransform().SetPosition(srcWeapon->shootPointList[0]->Position());
    else if (srcUnit)
        GetTransform().SetPosition(srcUnit->Position());
}

void CustomAbilityBase::FireShot(Engine::Transform& muzzle, Quaternion rotation, float shotRange,
                                 Ref<ShootObjectBase::AimInfo> aim)
{
    const Ref<Engine::SceneObject> object = ObjectPoolManager::Spawn(shootObject, muzzle.Position(), rotation);
    const Ref<ShootObjectBase> shot = object ? object->GetComponent<ShootObjectBase>() : nullptr;
    if (!shot)
        return;
    // Each shot gets its own attack, yet all of them point to the same aStats. The flag tells the
    // attack whether the weapon's stats are to be combined with these.
    const Ref<AttackInstance> attack = New<AttackInstance>(srcUnit, aStats, srcWeapon, useWeaponAStats);
    shot->Shoot(*New<ShootObjectInfo>(srcUnit->Owner().Layer(), shotRange, muzzle, attack, std::move(aim)));
}

Engine::Sequence CustomAbilityBase::DestroyAfter(Engine::Sequence firing)
{
    // Waits for the firing to finish, however early it stops, so an ability whose source is lost
    // is destroyed too.
    co_await firing;
    co_await Engine::NextFrame();
    Engine::Destroy(Owner());
}

} // namespace Kestrix
