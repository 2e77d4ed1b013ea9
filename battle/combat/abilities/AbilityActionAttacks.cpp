/*
 * Carries out the action itself: hits on an area, on all units or on the source, shots from one or
 * more muzzles, and the spawning of launch objects. A direct hit gets a fresh AttackInstance from
 * NewAttack, while a shot gets one inside the record that LaunchRecord builds for it. Objects are
 * taken from the pool, placed in the world and then, if they are relative, attached to the unit,
 * in that order, because attaching can overwrite the placement.
 */
#include "battle/combat/abilities/AbilityAction.h"
#include "battle/combat/abilities/ExtraShootPoint.h"
#include "battle/combat/abilities/custom/CustomAbilityBase.h"
#include "battle/combat/shots/ShootObjectInfo.h"
#include "battle/combat/support/Colliders.h"
#include "battle/combat/support/NearbyColliders.h"
#include "battle/core/support/KexPhysics.h"
#include "battle/core/units/UnitTracker.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {

// MuzzlePose sums positions in a fresh Pose and so relies on a default Vector3 being zero.
struct Pose {
    Vector3 position;
    Quaternion rotation;
};

/// Null for a number outside the unit's slots and for an empty slot.
Ref<Engine::Transform> SlotOf(const Unit& unit, int slot)
{
    // Slots count from 1. With three slots, 3 reads index 2 and 4 gives null; the range is tested
    // before the list is indexed.
    if (slot < 1 || slot > unit.relativeSlots.Count() || !unit.relativeSlots[slot - 1])
        return nullptr;
    return unit.relativeSlots[slot - 1]->GetTransform();
}

/// Between the unit's shoot points and turned like the first; without any, at the unit and turned like its turret.
Pose MuzzlePose(const Unit& unit, Vector3 offset)
{
    Pose pose;
    int count = 0;
    // The offset is applied in the space of each shoot point before averaging: results at x = -1
    // and x = 3 give a muzzle at x = 1. Null points are neither summed nor counted, so the first
    // one that exists sets the rotation.
    for (const Ref<Engine::Transform>& point : unit.shootPointList) {
        if (!point)
            continue;
        if (count++ == 0)
            pose.rotation = point->Rotation();
        pose.position += point->TransformPoint(offset);
    }
    if (count > 0)
        return {pose.position / static_cast<float>(count), pose.rotation};
    // The offset follows the body here even when the rotation comes from the turret.
    const Engine::Transform& body = unit.GetTransform();
    return {body.TransformPoint(offset), unit.turretObj ? unit.turretObj->Rotation() : body.Rotation()};
}

} // namespace

Ref<AttackInstance> AbilityAction::NewAttack(const Ref<Unit>& source) const
{
    // The stats are cloned for each attack, so a change made while one target is hit does not
    // carry over to the next. The source may be null.
    Ref<AttackInstance> attack = New<AttackInstance>(source, aStats->Clone(), nullptr, false);
    attack->hitType = hitType;
    attack->destroyType = destroyType;
    return attack;
}

void AbilityAction::AttackArea(const Ref<Unit>& source, Vector3 center)
{
    for (const auto& col : NearbyColliders(center, aStats->aoeRadius)) {
        const Ref<Unit> unit = UnitOf(col);
        if (!unit || unit == source || !unit->IsInsideAnyAread())
            continue;
        const Ref<AttackInstance> attack = NewAttack(source);
        attack->isAOE = true;
        // Measured to the unit's position, not to the collider that was found, so a large unit can
        // be farther away by this number than its nearest edge.
        attack->aoeDistance = Vector3::Distance(center, unit->Position());
        unit->ApplyAttack(*attack);
    }
    // Applied once for the whole area, after the hits and even if no unit was hit.
    KexPhysics::ApplyExplosionForce(center, *aStats, false);
}

void AbilityAction::AttackAll(const Ref<Unit>& source, const Ref<Unit>& spared)
{
    // A hit can remove units from the tracker, so the loop runs over a snapshot, and the null
    // check skips units that are gone by their turn. The source is hit too unless it is the spared
    // one.
    for (const Ref<Unit>& unit : UnitTracker::allUnitList.Snapshot())
        if (unit && unit != spared)
            unit->ApplyAttack(*NewAttack(source));
}

void AbilityAction::AttackSelf(const Ref<Unit>& source)
{
    if (source)
        source->ApplyAttack(*NewAttack(source));
}

void AbilityAction::ShootFromAllMuzzles(const Ref<Unit>& source, Vector3 aimPos, bool level)
{
    // Generic because the action and an extra shoot point have the same field names, which lets
    // both go through ShootFrom.
    const auto muzzleOf = [](const auto& settings) {
        return Muzzle{settings.relativeShootObject, settings.relativeShootSlot, settings.relativeTemporarily,
                      settings.shootPosOffset, settings.shootRotOffset};
    };
    ShootFrom(muzzleOf(*this), source, aimPos, level);
    for (const Ref<ExtraShootPoint>& point : extraShootPoints)
        ShootFrom(muzzleOf(*point), source, aimPos, level);
}

void AbilityAction::ShootFrom(const Muzzle& muzzle, const Ref<Unit>& source, Vector3 aimPos, bool level)
{
    if (!source)
        return;
    Pose pose = MuzzlePose(*source, muzzle.posOffset);
    pose.rotation = pose.rotation * Quaternion::Euler(muzzle.rotOffset);
    // Aiming replaces the whole rotation, including the offset just applied. With level, a target
    // at (3, 2, 4) from the muzzle is aimed at along (3, 0, 4), so the shot leaves horizontally.
    if (aimTarget && unitTarget) {
        const Vector3 toTarget = unitTarget->Position() - pose.position;
        pose.rotation = Quaternion::LookRotation(level ? toTarget.WithY(0) : toTarget);
    }
    const Ref<Engine::SceneObject> object = ObjectPoolManager::Spawn(shootObject, pose.position, pose.rotation);
    if (!object)
        return;
    // Attaching comes before Shoot, so that the shot is launched from its final place.
    if (muzzle.relative)
        AttachShot(object->GetTransform(), *source, muzzle);
    if (const Ref<ShootObjectBase> shot = object->GetComponent<ShootObjectBase>())
        shot->Shoot(*LaunchRecord(*source, aimPos));
}

void AbilityAction::AttachShot(Engine::Transform& shot, Unit& source, const Muzzle& muzzle)
{
    // In a slot the shot takes the offsets relative to that slot, which replaces the averaged
    // muzzle pose. Without a slot only the parent is set.
    if (const Ref<Engine::Transform> slot = SlotOf(source, muzzle.slot)) {
        shot.SetParent(slot);
        shot.SetLocalPosition(muzzle.posOffset);
        shot.SetLocalEulerAngles(muzzle.rotOffset);
    } else {
        shot.SetParent(source.GetTransform());
    }
    if (muzzle.temporarily)
        shot.SetParent(nullptr);
}

Ref<ShootObjectInfo> AbilityAction::LaunchRecord(Unit& source, Vector3 aimPos) const
{
    using AimInfo = ShootObjectBase::AimInfo;
    // A target unit takes precedence over the aimed position, whether or not aimTarget is set;
    // that flag only adds the two transforms below.
    const Ref<AimInfo> aim = unitTarget ? New<AimInfo>(unitTarget) : New<AimInfo>(aimPos);
    Ref<ShootObjectInfo> record =
        New<ShootObjectInfo>(source.Owner().Layer(), range, source.GetTransform(),
                             New<AttackInstance>(source, aStats->Clone(), nullptr, false), aim);
    if (aimTarget) {
        record->_fromT = source.GetTransform();
        record->_toT = aim->targetT;
    }
    return record;
}

void AbilityAction::SpawnLaunchObject(const Ref<Unit>& source, Vector3 aimPos, OnTarget onTarget)
{
    if (!launchObj)
        return;
    // The one out before lives on to the end of its own life, unless it went back to the pool and came out again, here
    // or for another clone.
    if (restLaunchObjDuration > 0 && launchObjInstance)
        _earlierLaunches.push_back({launchObjInstance, _launchObjHandOut, restLaunchObjDuration});
    // Appears at the aimed position first, and stays there if there is no source.
    launchObjInstance = ObjectPoolManager::Spawn(launchObj, aimPos, {});
    _launchObjHandOut = ObjectPoolManager::HandOutOf(launchObjInstance);
    restLaunchObjDuration = launchObjDuration;
    // Has to follow the spawn, since the pool may just have handed out an instance that is still
    // listed here. Its old entry would otherwise end the new launch when the old life runs out.
    std::erase_if(_earlierLaunches, [](const EarlierLaunch& launch) {
        return !ObjectPoolManager::StillHeld(launch.instance, launch.handOut);
    });
    if (!source)
        return;
    CustomAbilityBase::GiveSource(launchObjInstance, source);
    if (!launchObjOnTarget)
        MoveToSource(launchObjInstance->GetTransform(), *source);
    if (launchObjRelative)
        AttachToSource(launchObjInstance->GetTransform(), *source, onTarget);
}

// In the turret case the position offset is added along the world axes, whichever way the turret
// faces: a source at (5, 0, 0) and an offset of (0, 1, 2) give (5, 1, 2). The other case uses
// neither offset.
void AbilityAction::MoveToSource(Engine::Transform& object, Unit& source) const
{
    if (launchObjAttachToTurret && source.turretObj)
        object.SetPositionAndRotation(source.Position() + launchObjPositionOffset,
                                      source.turretObj->Rotation() * Quaternion::Euler(launchObjRotationOffset));
    else
        object.SetPositionAndRotation(source.Position(), source.GetTransform().Rotation());
}

void AbilityAction::AttachToSource(Engine::Transform& object, Unit& source, OnTarget onTarget) const
{
    // The turret wins over the slot. Null means that neither is available and the object hangs on
    // the unit itself.
    const Ref<Engine::Transform> mount =
        launchObjAttachToTurret && source.turretObj ? source.turretObj : SlotOf(source, launchObjRelativeSlot);
    object.SetParent(mount ? *mount : source.GetTransform());
    // An object meant for the target keeps its position, except when it hangs on the unit itself
    // and the caller asked for MovesToUnit.
    if (!launchObjOnTarget)
        object.SetLocalPosition(launchObjPositionOffset);
    else if (!mount && onTarget == OnTarget::MovesToUnit)
        object.SetLocalPosition(Vector3::Zero);
    object.SetLocalEulerAngles(launchObjRotationOffset);
    // Last, because the local pose above has to be set while the object still has its parent.
    if (launchObjRelativeTemporarily)
        object.SetParent(nullptr);
}

} // namespace Kestrix
