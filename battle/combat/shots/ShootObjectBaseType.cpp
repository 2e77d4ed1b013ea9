/*
 * Registers the shot, its aim value and their enums with the engine's type system, which gives
 * scripts and templates access to them by name. The registration also steers the game code:
 * CopySettings walks the registered members when a shot splits, and the access given here decides
 * which values the child receives. Settings therefore go in one list and the state of a single
 * flight in another, marked ScriptOnly. A new field has to be put in the right one, or children
 * start with values that belong to their parent's flight.
 */
#include "battle/combat/shots/ShootObjectInfo.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/world/warnings/WarningObject.h"
#include "content/resources/ResModuleUtility.h"
#include "engine/graphics/Sprite.h"

namespace Kestrix {

// Split acts on Simple alone. A shot of another type can have splitUponHit set and still gets no
// children from it.
ENGINE_ENUM(_SOType, Simple, Homing, Beam, Point, Throw, FlameThrower, SuperBeam, Curval, Field);
ENGINE_ENUM(SO_ThrowWarningType, WarnTrailOnShoot, WarnCircleOnShoot, WarnCircleOnHitGround);
// Hit is the state in which BeginHit refuses every contact. A shot that is to strike again, after
// a bounce for instance, must have left it first.
ENGINE_ENUM(ShootObjectBase::_State, Idle, Shot, Hit);
// Aim fires at the nearest monsters, AOE in a full circle whether or not anyone is there. With a
// splitCount of 6 and two other monsters in range, Aim makes two children and AOE six.
ENGINE_ENUM(ShootObjectBase::_SplitMode, Aim, AOE);
// The shot is a component of a scene object, which is how SpawnCopy gets at it: it spawns the
// whole object and then asks that for its ShootObjectBase.
ENGINE_TYPE(ShootObjectBase, Engine::Component);
// Unlike the shot, this names no component base: it is a value of its own, not a part of a scene
// object.
ENGINE_TYPE(ShootObjectBase::AimInfo);

// An aim can be made from a bare position, a unit or the result of a raycast, and the argument's
// type picks the constructor. The fields carry no access flag, so they are registered in the same
// way as the shot's settings.
void ShootObjectBase::AimInfo::Describe(Engine::Type<AimInfo>& type)
{
    type.Constructor<Vector3>()
        .Constructor<Ref<Unit>>()
        .Constructor<Engine::RaycastHit>()
        .Field("hitPoint", &AimInfo::hitPoint)
        .Field("targetT", &AimInfo::targetT)
        .Field("collider", &AimInfo::collider)
        .Field("unit", &AimInfo::unit);
}

// The three lists add to one type. A data member belongs in the first or the second, depending on
// whether a split child should start with the parent's value; methods have no part in the copy.
void ShootObjectBase::Describe(Engine::Type<ShootObjectBase>& type)
{
    DescribeSettings(type);
    DescribeFlightState(type);
    DescribeOperations(type);
    // A curved, thrown or point shot has no body, and hits other shots and, where the battle lets it, pickups.
    type.MeetsTriggers();
}

// These fields are registered without ScriptOnly. CopySettings takes those that a template can
// set, except for fields of kind Handle, where the child keeps what its own object has.
void ShootObjectBase::DescribeSettings(Engine::Type<ShootObjectBase>& type)
{
    // The string is the name that scripts and templates use, and it is separate from the C++
    // member. Renaming the member is a local change, while changing the string breaks whoever
    // looks it up. The copy takes values as they are at the moment of the split, not as the
    // template set them: srcRange may have shrunk from 10 to 8 in a bounce search by then.
    // splitCount and splitUponHit are copied too, and FireSplitSO overwrites them straight
    // afterwards.
    type.Field("ID", &ShootObjectBase::ID)
        .Field("bulletName", &ShootObjectBase::bulletName)
        .Field("icon", &ShootObjectBase::icon)
        .Field("type", &ShootObjectBase::type)
        .Field("srcRange", &ShootObjectBase::srcRange)
        .Field("speed", &ShootObjectBase::speed)
        .Field("delayBeforeDestroy", &ShootObjectBase::delayBeforeDestroy)
        .Field("maxDuration", &ShootObjectBase::maxDuration)
        .Field("shootThrough", &ShootObjectBase::shootThrough)
        .Field("monsterThroughAmount", &ShootObjectBase::monsterThroughAmount)
        .Field("buildingThroughAmount", &ShootObjectBase::buildingThroughAmount)
        .Field("hitType", &ShootObjectBase::hitType)
        .Field("destroyType", &ShootObjectBase::destroyType)
        .Field("hitRadius", &ShootObjectBase::hitRadius)
        .Field("impactCamShake", &ShootObjectBase::impactCamShake)
        .Field("shootEffect", &ShootObjectBase::shootEffect)
        .Field("destroyShootEffect", &ShootObjectBase::destroyShootEffect)
        .Field("destroyShootDuration", &ShootObjectBase::destroyShootDuration)
        .Field("hitEffect", &ShootObjectBase::hitEffect)
        .Field("onlyEffectOnHit", &ShootObjectBase::onlyEffectOnHit)
        .Field("destroyHitEffect", &ShootObjectBase::destroyHitEffect)
        .Field("destroyHitDuration", &ShootObjectBase::destroyHitDuration)
        .Field("hideObject", &ShootObjectBase::hideObject)
        .Field("projectileDestroyDelay", &ShootObjectBase::projectileDestroyDelay)
        .Field("hitColoring", &ShootObjectBase::hitColoring)
        .Field("hitColor", &ShootObjectBase::hitColor)
        .Field("coloringTime", &ShootObjectBase::coloringTime)
        .Field("enableBounceWall", &ShootObjectBase::enableBounceWall)
        .Field("bounceWallCount", &ShootObjectBase::bounceWallCount)
        .Field("enableBounceMonster", &ShootObjectBase::enableBounceMonster)
        .Field("enableRepeatedlyBounceMonster", &ShootObjectBase::enableRepeatedlyBounceMonster)
        .Field("bounceMonsterCount", &ShootObjectBase::bounceMonsterCount)
        .Field("bounceMonsterDamageWeaken", &ShootObjectBase::bounceMonsterDamageWeaken)
        .Field("bounceMonsterRangeWeaken", &ShootObjectBase::bounceMonsterRangeWeaken)
        .Field("bounceRange", &ShootObjectBase::bounceRange)
        .Field("hitSpawn", &ShootObjectBase::hitSpawn)
        .Field("groundOffset", &ShootObjectBase::groundOffset)
        .Field("hitSpawnRelative", &ShootObjectBase::hitSpawnRelative)
        .Field("hitSpawnRotationOffset", &ShootObjectBase::hitSpawnRotationOffset)
        .Field("periodicSpawn", &ShootObjectBase::periodicSpawn)
        .Field("pSpawn_startDelay", &ShootObjectBase::pSpawn_startDelay)
        .Field("pSpawn_interval", &ShootObjectBase::pSpawn_interval)
        .Field("pSpawn_groundOffset", &ShootObjectBase::pSpawn_groundOffset)
        .Field("pSpawnRelative", &ShootObjectBase::pSpawnRelative)
        .Field("pSpawnTemporarily", &ShootObjectBase::pSpawnTemporarily)
        .Field("pSpawnRotationOffset", &ShootObjectBase::pSpawnRotationOffset)
        .Field("pSpawn_maxCount", &ShootObjectBase::pSpawn_maxCount)
        .Field("splitUponHit", &ShootObjectBase::splitUponHit)
        .Field("splitCount", &ShootObjectBase::splitCount)
        .Field("splitRange", &ShootObjectBase::splitRange)
        .Field("splitWeaken", &ShootObjectBase::splitWeaken)
        .Field("splitMode", &ShootObjectBase::splitMode)
        .Field("splitRecursively", &ShootObjectBase::splitRecursively)
        .Field("warningPrefab", &ShootObjectBase::warningPrefab)
        .Field("showWarnObject", &ShootObjectBase::showWarnObject)
        .Field("warnType", &ShootObjectBase::warnType)
        .Field("warningObject", &ShootObjectBase::warningObject);
}

/// None of this goes into the copy that a shot makes of itself when it splits.
void ShootObjectBase::DescribeFlightState(Engine::Type<ShootObjectBase>& type)
{
    // What a child does need from this list is handed over by name: LaunchCopy passes on the two
    // bounce counts, and FireSplitSO sets isSplitSO and lastHitCollider. A new counter that
    // children should inherit needs the same treatment. thisCollider must stay the child's own,
    // since JoinSplit uses it to tell the members of a family apart. The names isSplitSO and
    // IsSplitSO both lead to one member, so a write through either shows in both.
    type.Field("state", &ShootObjectBase::state, Engine::ScriptOnly)
        .Field("thisT", &ShootObjectBase::thisT, Engine::ScriptOnly)
        .Field("thisObj", &ShootObjectBase::thisObj, Engine::ScriptOnly)
        .Field("travelledDistance", &ShootObjectBase::travelledDistance, Engine::ScriptOnly)
        .Field("curMonsterThroughAmount", &ShootObjectBase::curMonsterThroughAmount, Engine::ScriptOnly)
        .Field("curBuildingThroughAmount", &ShootObjectBase::curBuildingThroughAmount, Engine::ScriptOnly)
        .Field("curBounceWallCount", &ShootObjectBase::curBounceWallCount, Engine::ScriptOnly)
        .Field("curBounceMonsterCount", &ShootObjectBase::curBounceMonsterCount, Engine::ScriptOnly)
        .Field("pSpawn_curCount", &ShootObjectBase::pSpawn_curCount, Engine::ScriptOnly)
        .Field("pSpawn_tick", &ShootObjectBase::pSpawn_tick, Engine::ScriptOnly)
        .Field("forceDestroyProjectile", &ShootObjectBase::forceDestroyProjectile, Engine::ScriptOnly)
        .Field("shootIndex", &ShootObjectBase::shootIndex, Engine::ScriptOnly)
        .Field("castOnHitEvent", &ShootObjectBase::castOnHitEvent, Engine::ScriptOnly)
        .Field("isSplited", &ShootObjectBase::isSplited, Engine::ScriptOnly)
        .Field("isSplitSO", &ShootObjectBase::isSplitSO, Engine::ScriptOnly)
        .Field("lastHitCollider", &ShootObjectBase::lastHitCollider, Engine::ScriptOnly)
        .Field("warningApplyPos", &ShootObjectBase::warningApplyPos, Engine::ScriptOnly)
        .Field("attInstance", &ShootObjectBase::attInstance, Engine::ScriptOnly)
        .Field("destroyTime", &ShootObjectBase::destroyTime, Engine::ScriptOnly)
        .Field("shootTime", &ShootObjectBase::shootTime, Engine::ScriptOnly)
        .Field("srcLayer", &ShootObjectBase::srcLayer, Engine::ScriptOnly)
        .Field("mask", &ShootObjectBase::mask, Engine::ScriptOnly)
        .Field("fromT", &ShootObjectBase::fromT, Engine::ScriptOnly)
        .Field("toT", &ShootObjectBase::toT, Engine::ScriptOnly)
        .Field("hitPoint", &ShootObjectBase::hitPoint, Engine::ScriptOnly)
        .Field("srcUnit", &ShootObjectBase::srcUnit, Engine::ScriptOnly)
        .Field("isUnspawning", &ShootObjectBase::isUnspawning, Engine::ScriptOnly)
        .Field("init", &ShootObjectBase::init, Engine::ScriptOnly)
        .Field("thisCollider", &ShootObjectBase::thisCollider, Engine::ScriptOnly)
        .Field("IsSplitSO", &ShootObjectBase::isSplitSO, Engine::ScriptOnly);
}

// Only part of the class is offered here. Helpers such as BeginHit, Strike, JoinSplit, SpawnCopy,
// LaunchCopy and Deliver are not in the list, so their signatures can change without touching the
// names that scripts call.
void ShootObjectBase::DescribeOperations(Engine::Type<ShootObjectBase>& type)
{
    // A direct call skips the checks of the usual caller. Split still tests the layer, the shot's
    // type and isSplited, but not splitUponHit, and it does not mark the shot for destruction as
    // BounceOrSplit does. FireSplitSO leaves out the JoinSplit step, so the child is not told to
    // ignore its parent or siblings, and it returns null if the spawn fails.
    // ValidateAndApplyAttack works without BeginHit, so calling it twice applies the attack twice.
    // FindClosestUnits is static and needs no shot, only a collider to search from.
    type.StaticMethod("FindClosestUnits", &ShootObjectBase::FindClosestUnits)
        .Method("Preload", &ShootObjectBase::Preload)
        .Method("Init", &ShootObjectBase::Init)
        .Method("InitProjectile", &ShootObjectBase::InitProjectile)
        .Method("Shoot", &ShootObjectBase::Shoot)
        .Method("Redirect", &ShootObjectBase::Redirect)
        .Method("IgnoreCollider", &ShootObjectBase::IgnoreCollider)
        .Method("DisableCollider", &ShootObjectBase::DisableCollider)
        .Method("UpdateSphereCastMask", &ShootObjectBase::UpdateSphereCastMask)
        .Method("GetSrcUnit", &ShootObjectBase::GetSrcUnit)
        .Method("GetCollider", &ShootObjectBase::GetCollider)
        .Method("IsUnspawning", &ShootObjectBase::IsUnspawning)
        .Method("GetSpeed", &ShootObjectBase::GetSpeed)
        .Method("TryGetUnitPlayer", &ShootObjectBase::TryGetUnitPlayer)
        .Method("GetRangePerFrame", &ShootObjectBase::GetRangePerFrame)
        .Method("WeaponShootEffect", &ShootObjectBase::WeaponShootEffect)
        .Method("ShootEffect", &ShootObjectBase::ShootEffect)
        .Method("HitEffect", &ShootObjectBase::HitEffect)
        .Method("HitSpawn", &ShootObjectBase::HitSpawn)
        .Method("UpdatePeriodicSpawn", &ShootObjectBase::UpdatePeriodicSpawn)
        .Method("ValidateAndApplyAttack", &ShootObjectBase::ValidateAndApplyAttack)
        .Method("NotifyBounce", &ShootObjectBase::NotifyBounce)
        .Method("BounceOrSplit", &ShootObjectBase::BounceOrSplit)
        .Method("Bounce", &ShootObjectBase::Bounce)
        .Method("BounceWall", &ShootObjectBase::BounceWall)
        .Method("BounceMonster", &ShootObjectBase::BounceMonster)
        .Method("FindNextTarget", &ShootObjectBase::FindNextTarget)
        .Method("BounceSO", &ShootObjectBase::BounceSO)
        .Method("Split", &ShootObjectBase::Split)
        .Method("SplitAim", &ShootObjectBase::SplitAim)
        .Method("SplitAOE", &ShootObjectBase::SplitAOE)
        .Method("FireSplitSO", &ShootObjectBase::FireSplitSO)
        .Method("Hit", &ShootObjectBase::Hit)
        .Method("ProjectileHitDelay", &ShootObjectBase::ProjectileHitDelay);
}

} // namespace Kestrix
