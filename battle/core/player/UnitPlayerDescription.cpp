/*
 * Registers the player with the engine's type system, binding names in text to the fields and
 * methods of UnitPlayer. The macros declare the types and enums, and Describe fills in the
 * player's members in two steps, fields and then operations. Nothing here runs game logic; the
 * members work on the live unit, so whoever uses a name acts on the same state as OnFrame and the
 * firing code. The names are plain strings that the compiler does not compare with the members, so
 * renaming a member in C++ leaves its registered name as it was.
 */
#include "battle/combat/abilities/Ability.h"
#include "battle/combat/shots/ShootObjectBase.h"
#include "battle/combat/weapons/ChargeAttack.h"
#include "battle/combat/weapons/ShootInfo.h"
#include "battle/combat/weapons/ShoulderWeapon.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/ai/UnitAI.h"
#include "battle/core/player/UnitPlayer.h"
#include "engine/graphics/Camera.h"

namespace Kestrix {

// Unit is named as the base, and the lists below hold only what UnitPlayer itself declares.
// Members that the player's code uses but inherits, such as `turretObj`, `moved` and
// `rotateSpeed`, are therefore not found here.
ENGINE_TYPE(UnitPlayer, Unit);
// Has no base. It is registered because `currentFollowing`, a field of the player, is a list of
// these.
ENGINE_TYPE(UnitPlayer::FollowingInfo);
// The order matters beyond this line. AutoFiring casts the number in the "AimCondition" setting
// straight to this enum, so 0 is Nearest, 1 Weakest, 2 Smart and 3 None. A new enumerator put in
// the middle would shift the meaning of the numbers after it; one added at the end would not, but
// ChooseAimTarget finds no target for it until it gets a case.
ENGINE_ENUM(UnitPlayer::AimCondition, Nearest, Weakest, Smart, None);
// OnFrame travels by itself only in FreeForm, which is also the field's default.
ENGINE_ENUM(_MovementMode, Rigid, FreeForm);
// TurretAim handles these two by name and gives no aim for any other value, so a third mode needs
// a branch there as well as an entry here.
ENGINE_ENUM(_TurretAimMode, ScreenSpace, Raycast);

// Setting `priority` through its name does not reorder anyone. The formation points are dealt out
// again only when ResequenceFollowers runs, as it does after AddFollowing.
void UnitPlayer::FollowingInfo::Describe(Engine::Type<FollowingInfo>& type)
{
    type.Field("unit", &FollowingInfo::unit).Field("priority", &FollowingInfo::priority);
}

// The public entry of the three. Both helpers are private and add to the same `type`, so a new
// member belongs in one of them, not here.
void UnitPlayer::Describe(Engine::Type<UnitPlayer>& type)
{
    DescribeFields(type);
    DescribeOperations(type);
}

// Covers every public data field of the class, in the header's order, which makes the two easy to
// compare after a change. The private part of the class has no data fields.
void UnitPlayer::DescribeFields(Engine::Type<UnitPlayer>& type)
{
    // Tuning values such as `dashDistance` stand beside running state such as `restDashDuration`,
    // and not every value written from outside lasts. AutoFiring overwrites `aimCondition` from
    // the settings and chooses `autoAimTarget` anew, so a write to either holds at most until its
    // next run, except that a standing player on Smart keeps the target. OnCreate fills an empty
    // `weaponMountPoint` and clears `enableTurretRotate` when there is no turret.
    type.Field("cam", &UnitPlayer::cam)
        .Field("camT", &UnitPlayer::camT)
        .Field("turretObjParent", &UnitPlayer::turretObjParent)
        .Field("weaponMountPoint", &UnitPlayer::weaponMountPoint)
        .Field("weaponList", &UnitPlayer::weaponList)
        .Field("weaponID", &UnitPlayer::weaponID)
        .Field("weaponInitiated", &UnitPlayer::weaponInitiated)
        .Field("enableAbility", &UnitPlayer::enableAbility)
        .Field("enableAllAbilities", &UnitPlayer::enableAllAbilities)
        .Field("abilityIDList", &UnitPlayer::abilityIDList)
        .Field("enableTurretRotate", &UnitPlayer::enableTurretRotate)
        .Field("turretAimMode", &UnitPlayer::turretAimMode)
        .Field("aimAtTravelDirection", &UnitPlayer::aimAtTravelDirection)
        .Field("faceTravelDirection", &UnitPlayer::faceTravelDirection)
        .Field("enabledMovementX", &UnitPlayer::enabledMovementX)
        .Field("enabledMovementZ", &UnitPlayer::enabledMovementZ)
        .Field("instantStop", &UnitPlayer::instantStop)
        .Field("movementMode", &UnitPlayer::movementMode)
        .Field("activeBrakingRate", &UnitPlayer::activeBrakingRate)
        .Field("velocity", &UnitPlayer::velocity)
        .Field("useLimit", &UnitPlayer::useLimit)
        .Field("showGizmo", &UnitPlayer::showGizmo)
        .Field("minPosX", &UnitPlayer::minPosX)
        .Field("minPosZ", &UnitPlayer::minPosZ)
        .Field("maxPosX", &UnitPlayer::maxPosX)
        .Field("maxPosZ", &UnitPlayer::maxPosZ)
        .Field("enableAutoFiring", &UnitPlayer::enableAutoFiring)
        .Field("aiming", &UnitPlayer::aiming)
        .Field("shoulderWeapon", &UnitPlayer::shoulderWeapon)
        .Field("bInterruptFire", &UnitPlayer::bInterruptFire)
        .Field("aimCondition", &UnitPlayer::aimCondition)
        .Field("aimArrow", &UnitPlayer::aimArrow)
        .Field("aimArrowInstance", &UnitPlayer::aimArrowInstance)
        .Field("dashDuration", &UnitPlayer::dashDuration)
        .Field("dashInvincibleDuration", &UnitPlayer::dashInvincibleDuration)
        .Field("dashDistance", &UnitPlayer::dashDistance)
        .Field("dashColliderRadius", &UnitPlayer::dashColliderRadius)
        .Field("dashCurve", &UnitPlayer::dashCurve)
        .Field("restDashDuration", &UnitPlayer::restDashDuration)
        .Field("restDashInvincibleDuration", &UnitPlayer::restDashInvincibleDuration)
        .Field("currentDashTime", &UnitPlayer::currentDashTime)
        .Field("dashDirection", &UnitPlayer::dashDirection)
        .Field("lastDashDisplaced", &UnitPlayer::lastDashDisplaced)
        .Field("dashCollided", &UnitPlayer::dashCollided)
        .Field("rebornEffect", &UnitPlayer::rebornEffect)
        .Field("FormationPoints", &UnitPlayer::FormationPoints)
        .Field("currentFollowing", &UnitPlayer::currentFollowing)
        .Field("init", &UnitPlayer::init)
        .Field("tempWeapReturnID", &UnitPlayer::tempWeapReturnID)
        .Field("autoAimTarget", &UnitPlayer::autoAimTarget)
        .Field("isWeaponFiring", &UnitPlayer::isWeaponFiring)
        .Field("disableFire", &UnitPlayer::disableFire)
        .Field("recoilSignTH", &UnitPlayer::recoilSignTH)
        .Field("playerID", &UnitPlayer::playerID)
        .Field("energyBase", &UnitPlayer::energyBase)
        .Field("dashing", &UnitPlayer::dashing)
        .Field("chargingEfx", &UnitPlayer::chargingEfx)
        .Field("chargeFinishEfx", &UnitPlayer::chargeFinishEfx);
}

// Lists the public methods that UnitPlayer adds. Its overrides of Unit's virtual methods, such as
// GetRange, GainHitPoint and Perform, are left out, and so are the private steps behind firing and
// movement.
void UnitPlayer::DescribeOperations(Engine::Type<UnitPlayer>& type)
{
    // The two Dash methods share one name and differ in their arguments: one vector for the
    // player's own dash, two floats for an ability's. A bare `&UnitPlayer::Dash` would be
    // ambiguous, so Overload picks each by its parameter types. GainExp has no counterpart in the
    // class: the name accepts a number and changes nothing. Charging, ChargeReady and the two
    // charge times are registered as properties although they are methods in C++, while CanCharge
    // stays a method; turning one kind into the other changes how its users must write it.
    type.Method("Move", &UnitPlayer::Move)
        .Method("StopMove", &UnitPlayer::StopMove)
        .Method("Brake", &UnitPlayer::Brake)
        .Method("GetVelocity", &UnitPlayer::GetVelocity)
        .Method("GetWeaponSpeedMul", &UnitPlayer::GetWeaponSpeedMul)
        .Method("GetEffSpeedMultiplier", &UnitPlayer::GetEffSpeedMultiplier)
        .Method("GetTotalSpeedMultiplier", &UnitPlayer::GetTotalSpeedMultiplier)
        .Method("SetCamera", &UnitPlayer::SetCamera)
        .Method("Dash", Engine::Overload<Vector3>(&UnitPlayer::Dash))
        .Method("Dash", Engine::Overload<float, float>(&UnitPlayer::Dash))
        .Method("GainExp", [](UnitPlayer&, int) {})
        .Method("UpdateDash", &UnitPlayer::UpdateDash)
        .Method("IsDashing", &UnitPlayer::IsDashing)
        .Method("AddFollowing", &UnitPlayer::AddFollowing)
        .Method("RemoveFollowing", &UnitPlayer::RemoveFollowing)
        .Method("GetBaseEnergy", &UnitPlayer::GetBaseEnergy)
        .Method("GetScoreMultiplier", &UnitPlayer::GetScoreMultiplier)
        .Method("Suicide", &UnitPlayer::Suicide)
        .Method("DelayDead", &UnitPlayer::DelayDead)
        .Method("_DelayDead", &UnitPlayer::_DelayDead)
        .Method("Die", &UnitPlayer::Die)
        .Method("Reborn", &UnitPlayer::Reborn)
        .Method("PlayerDestroyCallback", &UnitPlayer::PlayerDestroyCallback)
        .Method("FireWeapon", &UnitPlayer::FireWeapon)
        .Method("CanFire", &UnitPlayer::CanFire)
        .Method("DelayShoot", &UnitPlayer::DelayShoot)
        .Method("ShootRoutine", &UnitPlayer::ShootRoutine)
        .Method("ManualShoot", &UnitPlayer::ManualShoot)
        .Method("CustomShootRoutine", &UnitPlayer::CustomShootRoutine)
        .Method("TryEnableSOAbility", &UnitPlayer::TryEnableSOAbility)
        .Method("DisableFire", &UnitPlayer::DisableFire)
        .Method("EnableFire", &UnitPlayer::EnableFire)
        .Method("ContinousFire", &UnitPlayer::ContinousFire)
        .Method("GetBulletRange", &UnitPlayer::GetBulletRange)
        .Method("GetRecoil", &UnitPlayer::GetRecoil)
        .Method("UseEnergyAsAmmo", &UnitPlayer::UseEnergyAsAmmo)
        .Method("GetAimTarget", &UnitPlayer::GetAimTarget)
        .Method("AimTurretMouse", &UnitPlayer::AimTurretMouse)
        .Method("AimTurretDPad", &UnitPlayer::AimTurretDPad)
        .Method("AimOnScreen", &UnitPlayer::AimOnScreen)
        .Method("StopAim", &UnitPlayer::StopAim)
        .Method("FireAbility", &UnitPlayer::FireAbility)
        .Method("FireAbilityAlt", &UnitPlayer::FireAbilityAlt)
        .Method("EnableShoulderWeapon", &UnitPlayer::EnableShoulderWeapon)
        .Method("SetShoulderWeaponTarget", &UnitPlayer::SetShoulderWeaponTarget)
        .Method("Init", &UnitPlayer::Init)
        .Method("AddNewWeapon", &UnitPlayer::AddNewWeapon)
        .Method("MountWeapon", &UnitPlayer::MountWeapon)
        .Method("AddWeapon", &UnitPlayer::AddWeapon)
        .Method("RemoveWeapon", &UnitPlayer::RemoveWeapon)
        .Method("TemporaryWeaponTimer", &UnitPlayer::TemporaryWeaponTimer)
        .Method("SwitchWeapon", &UnitPlayer::SwitchWeapon)
        .Method("ScrollWeapon", &UnitPlayer::ScrollWeapon)
        .Method("GetCurrentWeaponIndex", &UnitPlayer::GetCurrentWeaponIndex)
        .Method("Reload", &UnitPlayer::Reload)
        .Method("Reloading", &UnitPlayer::Reloading)
        .Method("GetReloadDuration", &UnitPlayer::GetReloadDuration)
        .Method("GetReloadSpeed", &UnitPlayer::GetReloadSpeed)
        .Method("GetCurrentReload", &UnitPlayer::GetCurrentReload)
        .Method("GetCurrentClip", &UnitPlayer::GetCurrentClip)
        .Method("GetAmmo", &UnitPlayer::GetAmmo)
        .Method("GainAmmo", &UnitPlayer::GainAmmo)
        .Method("GainAmmoAll", &UnitPlayer::GainAmmoAll)
        .Property("Charging", &UnitPlayer::Charging)
        .Property("ChargeReady", &UnitPlayer::ChargeReady)
        .Property("GetCurChargeTime", &UnitPlayer::GetCurChargeTime)
        .Property("GetChargeTime", &UnitPlayer::GetChargeTime)
        .Method("CanCharge", &UnitPlayer::CanCharge)
        .Method("onChargeStart", &UnitPlayer::onChargeStart)
        .Method("onChargeFinished", &UnitPlayer::onChargeFinished)
        .Method("onChargeFired", &UnitPlayer::onChargeFired)
        .Method("clearChargeEfx", &UnitPlayer::clearChargeEfx)
        .Method("GetWeaponAbility", &UnitPlayer::GetWeaponAbility)
        .Method("ChangeAllWeaponAbility", &UnitPlayer::ChangeAllWeaponAbility)
        .Method("ChangeWeaponAbility", &UnitPlayer::ChangeWeaponAbility)
        .Method("ChangeAllAbilityEffect", &UnitPlayer::ChangeAllAbilityEffect)
        .Method("ChangeAbilityEffect", &UnitPlayer::ChangeAbilityEffect);
}

} // namespace Kestrix
