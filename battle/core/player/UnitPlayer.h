#pragma once

#include "battle/core/units/Unit.h"

namespace Engine {
class Camera;
}

namespace Kestrix {

class Ability;
class ChargeAttack;
class ShootInfo;
class ShoulderWeapon;
class UnitAI;

/// Rigid moves inside Move; FreeForm moves in every frame along the last direction.
enum class _MovementMode { Rigid, FreeForm };
enum class _TurretAimMode { ScreenSpace, Raycast };

/// The unit that the player controls. Without a weapon it cannot fire, and every weapon query answers zero.
class UnitPlayer : public Unit {
public:
    enum class AimCondition { Nearest, Weakest, Smart, None };

    /// Why a trigger pull is refused. Scripts get the numbers.
    enum class Readiness {
        Ready = 0,
        Disabled = 1,
        CoolingDown = 2,
        ClipEmpty = 3,
        Reloading = 4,
        NoEnergy = 5,
        AboutToFire = 7,
        Stunned = 8,
        Paralysed = 9,
    };

    struct FollowingInfo {
        static void Describe(Engine::Type<FollowingInfo>& type);

        Ref<UnitAI> unit;
        int priority = 0;
    };

    static void Describe(Engine::Type<UnitPlayer>& type);

    float GetRange() const override;
    float GainHitPoint(float value) override;
    float GetSpeedMultiplier() const override { return GetWeaponSpeedMul(); }
    /// The player's performances are always invincible.
    void Perform(int type, float duration, bool _invincible) override;
    void WaitPerform(float duration, bool _invincible) override;
    bool ApplyEffect(Ref<Effect> effect, Ref<Unit> attackTarget) override;
    /// Asks the scripts at every call.
    float GetFullHitPoint() const override;
    float GetFullEnergy() const override { return energyBase; }
    Ref<UnitPlayer> GetUnitPlayer() override { return this; }
    Ref<Weapon> GetCurWeapon() const override;

    // Movement

    /// This frame's input, of any length: x sideways and y forward as the camera sees it.
    void Move(Vector2 direction);
    void StopMove();
    /// Shrinks `velocity`. The unit keeps its full speed until nothing is left of it.
    void Brake();
    float GetVelocity() const;
    float GetWeaponSpeedMul() const;
    float GetEffSpeedMultiplier() const;
    float GetTotalSpeedMultiplier() const { return GetEffSpeedMultiplier() * GetSpeedMultiplier(); }
    /// Puts the follow camera on the player at once.
    void SetCamera();
    /// The dash along `dashCurve`: invincible at first, and stopped by terrain.
    void Dash(Vector3 direction);
    void UpdateDash();
    /// An ability's dash: straight ahead, through anything.
    void Dash(float dashRange, float dur);
    /// Of an ability's dash.
    bool IsDashing() const { return dashing; }

    /// Joins or re-ranks a follower. Higher priorities get the earlier formation points.
    void AddFollowing(UnitAI& unit, int priority);
    void RemoveFollowing(Ref<UnitAI> unit);

    // Life

    float GetBaseEnergy() const { return energyBase; }
    float GetScoreMultiplier() const { return 1; }
    void Suicide() { Destroyed(0); }
    /// Dead at once; the controller hears of it after `delay`.
    void DelayDead(float delay);
    Engine::Sequence _DelayDead(float delay);
    /// Out of the battle for good.
    void Die() { ClearUnit(false, 0); }
    /// `hpPerc` is a fraction of the full hit points, and is not clamped.
    void Reborn(float hpPerc);
    void PlayerDestroyCallback();

    // Firing and aiming

    /// One trigger pull.
    void FireWeapon();
    Readiness CanFire() const;
    Engine::Sequence DelayShoot();
    Engine::Sequence ShootRoutine(Ref<Unit> aimTgt);
    /// Ignored unless the request's template carries a shot.
    void ManualShoot(Ref<ShootInfo> shootInfo);
    Engine::Sequence CustomShootRoutine(Ref<ShootInfo> shootInfo);
    /// Gives a shot the splitting, piercing and bouncing that the effects in force grant.
    void TryEnableSOAbility(ShootObjectBase& so);
    void DisableFire() { disableFire = true; }
    void EnableFire() { disableFire = false; }
    bool ContinousFire() const;
    float GetBulletRange() const;
    float GetRecoil() const;
    bool UseEnergyAsAmmo() const;
    Ref<Unit> GetAimTarget() const { return autoAimTarget; }
    /// Positions are in screen pixels.
    void AimTurretMouse(Vector3 mousePos);
    void AimTurretDPad(Vector2 direction);
    /// Turns the body, and holds fire until StopAim.
    void AimOnScreen(Vector3 pos);
    void StopAim();
    void FireAbility();
    void FireAbilityAlt();
    void EnableShoulderWeapon(bool enabled);
    void SetShoulderWeaponTarget(Ref<Unit> tgt);

    // Weapons

    /// Mounts the scripts' selection, once.
    void Init();
    /// Mounts that very object.
    void AddNewWeapon(Weapon& wp);
    /// Without an object it makes an empty one.
    Ref<Engine::SceneObject> MountWeapon(Ref<Engine::SceneObject> obj, const std::string& objName);
    /// Mounts a copy and holds it.
    void AddWeapon(Weapon& weaponTemplate, bool replaceWeapon, bool temporary, float temporaryTimer);
    /// Removes the held weapon, unless it is the last, and returns to `tempWeapReturnID`.
    void RemoveWeapon();
    /// Waits on an effect whose duration only the scripts count down.
    Engine::Sequence TemporaryWeaponTimer(Ref<Weapon> weapon, float time);
    /// Throws for an index outside the inventory.
    void SwitchWeapon(int newID);
    void ScrollWeapon(int scrollDir);
    int GetCurrentWeaponIndex() const { return weaponID; }
    void Reload();
    bool Reloading() const;
    float GetReloadDuration() const;
    /// Makes the reload animation last as long as the reload.
    float GetReloadSpeed() const;
    float GetCurrentReload() const;
    int GetCurrentClip() const;
    int GetAmmo() const;
    /// A negative value fills the reserve.
    void GainAmmo(int idx, int value);
    /// In clips.
    void GainAmmoAll(float ammoMul);

    bool Charging() const;
    bool ChargeReady() const;
    float GetCurChargeTime() const;
    float GetChargeTime() const;
    bool CanCharge() const;
    void onChargeStart(Ref<ChargeAttack> ca);
    void onChargeFinished(Ref<ChargeAttack> ca);
    void onChargeFired(Ref<ChargeAttack> ca);
    void clearChargeEfx();

    Ref<Ability> GetWeaponAbility() const;
    void ChangeAllWeaponAbility(int abilityID);
    /// `id` is a weapon's ID, not its index.
    void ChangeWeaponAbility(int id, int abilityID);
    void ChangeAllAbilityEffect(int effectID);
    void ChangeAbilityEffect(int abilityID, int effectID);

    Ref<Engine::Camera> cam;
    Ref<Engine::Transform> camT;
    Ref<Engine::Transform> turretObjParent;
    Ref<Engine::Transform> weaponMountPoint;
    List<Ref<Weapon>> weaponList;
    int weaponID = 0; ///< The index of the held weapon.
    bool weaponInitiated = false;
    bool enableAbility = true;
    bool enableAllAbilities = true;
    List<int> abilityIDList;

    bool enableTurretRotate = true;
    _TurretAimMode turretAimMode = _TurretAimMode::ScreenSpace;
    bool aimAtTravelDirection = true;
    bool faceTravelDirection = true;
    bool enabledMovementX = true;
    bool enabledMovementZ = true;
    bool instantStop = false;
    _MovementMode movementMode = _MovementMode::FreeForm;
    float activeBrakingRate = 1;
    Vector3 velocity; ///< A direction, not a speed.
    bool useLimit = false;
    bool showGizmo = true;
    float minPosX = -Engine::Math::Infinity;
    float minPosZ = -Engine::Math::Infinity;
    float maxPosX = Engine::Math::Infinity;
    float maxPosZ = Engine::Math::Infinity;

    bool enableAutoFiring = false;
    bool aiming = false;
    Ref<ShoulderWeapon> shoulderWeapon;
    bool bInterruptFire = false; ///< A script sets it during WillFireWeapon to cancel the shot.
    AimCondition aimCondition = AimCondition::Nearest;
    Ref<Engine::SceneObject> aimArrow;
    Ref<Engine::SceneObject> aimArrowInstance;

    float dashDuration = 0.8f;
    float dashInvincibleDuration = 0.4f;
    float dashDistance = 15;
    float dashColliderRadius = 1; ///< The length of the terrain probe.
    Engine::Curve dashCurve = Engine::Curve::Linear(0, 0, 1, 1);
    float restDashDuration = 0;
    float restDashInvincibleDuration = 0;
    float currentDashTime = 0;
    Vector3 dashDirection;
    float lastDashDisplaced = 0;
    bool dashCollided = false;

    Ref<Engine::SceneObject> rebornEffect;
    List<Vector2> FormationPoints;
    List<FollowingInfo> currentFollowing;
    bool init = false;
    int tempWeapReturnID = 0;
    Ref<Unit> autoAimTarget;
    bool isWeaponFiring = false; ///< A pre-shoot delay runs.
    bool disableFire = false;
    float recoilSignTH = 0.5f; ///< The chance that the next recoil goes left.
    int playerID = 0;
    float energyBase = 0;
    bool dashing = false;
    Ref<Engine::SceneObject> chargingEfx;
    Ref<Engine::SceneObject> chargeFinishEfx;

private:
    struct Pull;

    static void DescribeFields(Engine::Type<UnitPlayer>& type);
    static void DescribeOperations(Engine::Type<UnitPlayer>& type);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnDebugDraw() override;
    bool IsCombatant() const override { return true; }
    void OnParalysisBegin() override { moved = false; }
    void OnParalysisEnd() override { moved = true; }

    /// Alive, not stunned and not focusing.
    bool TakesInput() const { return !destroyed && !IsStunned() && !IsFocusing(); }
    void FindCamera();
    float CameraYaw() const;
    Vector3 TravelDirection(Vector2 input) const;
    void Travel(Vector3 direction);
    void FaceTravelDirection();
    void KeepWithinLimit();
    Engine::Sequence _Dash(float dashRange, float dur);
    void ResequenceFollowers();
    Ref<Engine::SceneObject> AttachPooled(Ref<Engine::SceneObject> original, Vector3 offset, float lifetime);

    bool ReleaseCharge(Weapon& weapon);
    void SpendShot();
    void HandleEmptyClip(Weapon& weapon);
    Pull BeginPull(Weapon& weapon, Ref<Unit> aimTgt, Ref<AttackStats> stats, bool isWeaponSkill);
    void CountShot();
    void ActivateAttackEffects();
    Engine::Sequence FireVolleys(Pull pull, List<Ref<Engine::Transform>> points);
    float DrawRecoil();
    void FireVolley(Pull& pull, Engine::Transform& point, Vector3 position, Quaternion aimRotation);
    Ref<ShootObjectBase> LaunchShot(Pull& pull, Engine::Transform& point, Vector3 position, Quaternion rotation);

    void AutoFiring();
    Ref<Unit> ChooseAimTarget();
    void TurnAndFireAt(Unit& aimTarget);
    std::optional<Quaternion> TurretAim(Vector3 screenPoint);
    Vector3 ScreenPosition();
    Quaternion ScreenSpaceAim(Vector3 screenPoint);

    /// A field of the held weapon, or its type's zero without one.
    template <class Value, class HeldWeapon>
    Value OfHeldWeapon(Value HeldWeapon::*field) const
    {
        const Ref<HeldWeapon> weapon = GetCurWeapon();
        return weapon ? weapon.Get()->*field : Value();
    }
    bool Carries(const Ref<Weapon>& weapon) const;
    Ref<ChargeAttack> HeldChargeAttack() const;
    void HoldInstead(Weapon& weapon);
    void HoldLent(Weapon& weapon, float time);
    void HoldAppended(Weapon& weapon);
    void RemoveWeaponAt(int index);
    void AnnounceWeapon(Weapon& weapon);
    void Reequip(Ref<Weapon> weapon);
    void StartReload(Weapon& weapon);
    void ShowChargeEffect(Ref<Engine::SceneObject>& shown, Ref<Engine::SceneObject> original);
};

} // namespace Kestrix
