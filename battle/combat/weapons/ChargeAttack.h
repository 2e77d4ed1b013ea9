#pragma once

#include "battle/combat/effects/AttackStats.h"

class ResModuleUtility;

namespace Kestrix {

class Unit;
class UnitPlayer;
class Weapon;

enum class WP_ChargeState { None, Charging, ChargeFinished, Performing };
enum class WP_ChargeAttackType { ShootObject, CustomAbility, ContinuousShoot, CrazyShoot, AddEffect, SpawnObject };

/// A stronger attack that a weapon builds up while the player may charge, and that the next trigger pull releases.
class ChargeAttack : public Engine::Object {
public:
    static void Describe(Engine::Type<ChargeAttack>& type);

    /// The settings without `desc`, listed in the database.
    Ref<ChargeAttack> Clone() const;
    void Preload(ResModuleUtility& utility);
    void Deref();

    void SetSrcWeapon(Ref<Weapon> wp) { srcWeapon = std::move(wp); }
    void SetOwner(Ref<UnitPlayer> plr) { owner = std::move(plr); }
    float GetCurrentChargeTime() const { return _curChargeTick; }
    /// With the owner's bonus.
    float GetChargeTime() const;
    bool IsMoveStunning() const { return _curMoveStunTime > 0; }
    bool IsChargeState(WP_ChargeState state) const { return _chargeState == state; }

    /// The weapon calls it every frame.
    void UpdateCharging();
    /// A move stun runs on.
    void InterruptCharging();
    /// Nothing unless the charge is finished.
    void FireChargeAttack(Ref<Unit> aimTgt);

    int ID = 0;
    std::optional<std::string> desc;
    WP_ChargeAttackType chargeAttackType = WP_ChargeAttackType::ShootObject;
    std::optional<std::string> attackObjectName;
    bool ignoreAiming = false; ///< Released as soon as the player stops, without a target.
    Ref<AttackStats> chargeAttackStats = New<AttackStats>();
    bool interruptShoot = false; ///< The releasing pull fires no ordinary shot.
    int chargeAttackEffectSn = 0;
    float chargeShootRange = 0;
    float chargeTime = 0; ///< 0 or less: it never charges.
    float chargePerformTime = 0;
    float moveStunTime = 0;

    Ref<Engine::SceneObject> attackObject;
    Ref<Weapon> srcWeapon;
    Ref<UnitPlayer> owner;

private:
    void Charge();
    void Perform();
    void ReleaseShot(Ref<Unit> aimTgt);
    void ReleaseCustomAbility(const Ref<Unit>& aimTgt);
    void ReleaseObject();

    float _curChargeTick = 0; ///< Runs on through the Performing phase.
    WP_ChargeState _chargeState = WP_ChargeState::None;
    float _totalChargeTime = 0;
    float _curMoveStunTime = 0;
};

} // namespace Kestrix
