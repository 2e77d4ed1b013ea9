#pragma once

#include "battle/combat/effects/AttackStats.h"
#include "battle/combat/effects/EffectEnums.h"

namespace Engine {
class AudioClip;
class Sprite;
} // namespace Engine

namespace Kestrix {

class Ability;
class ChargeAttack;
class ShootObjectBase;
class Unit;
class UnitPlayer;

/// The bookkeeping of a player's weapon: cooldown, recoil, clip, reload, charge attack and alternate fire. The player
/// spawns the shots. Only the weapon in hand is active, so a holstered one stands still.
class Weapon : public Engine::Component {
public:
    using FireCallback = Engine::Callback<void()>;

    static constexpr int UnlimitedAmmo = -1;

    static void Describe(Engine::Type<Weapon>& type);

    void SetOwner(Ref<UnitPlayer> plr) { owner = std::move(plr); }
    Ref<UnitPlayer> GetOwner() const { return owner; }
    /// Prepares it for battle; set the owner first.
    void Init();
    void InitShootObject();
    /// Fills the clip and the reserve and ends the cooldown.
    void Reset();

    /// Books one trigger pull and answers what is left in the clip.
    int Fire();
    void SetFireCallback(FireCallback callback) { fireCallbackList.Add(std::move(callback)); }
    bool OnCoolDown() const { return currentCD > 0; }
    /// Of the clip, and false again once it has been fired past empty.
    bool OutOfAmmo() const { return currentClip == 0; }
    float GetRecoilMagnitude() const { return recoilMagnitude; }
    bool RequireAiming() const { return requireAiming; }
    bool RandCursorForRecoil() const { return randCursorForRecoil; }

    // With the bonuses of the owner's effects.
    float GetCoolDown() const;
    int GetClipSize() const;
    int GetAmmoCap() const;
    float GetRange() const;
    float GetZoomFactor() const;
    int GetSpread() const;
    float GetSpreadAngle() const;

    void FullAmmo() { ammo = GetAmmoCap(); }
    /// Answers `value`, however much of it fitted.
    int GainAmmo(int value);
    /// False with no reserve or a full clip, during a reload, and on an inactive weapon.
    bool Reload();
    bool Reloading() const { return reloading; }
    /// Fills the clip from the reserve, without events.
    void InstantReload();
    float GetReloadDuration() const { return reloadDuration; }
    float GetReloadAnimDuration() const { return reloadAnimDuration; }

    // Of the shot template.
    int GetThroughWall() const;
    int GetThroughMonster() const;
    Ref<AttackStats> CloneAttackStats() const { return aStats->Clone(); }
    Ref<AttackStats> GetRuntimeAttackStats() const { return CloneAttackStats(); }
    void ChangeEffect(int newID, int newIdx);

    void AddChargeSkill(ChargeAttack& ca, Ref<UnitPlayer> plr);
    void RemoveChargeSkill();
    bool IsCharging() const;
    bool IsChargeReady() const;
    bool IsChargePerforming() const;
    float GetCurrentChargeTime() const;
    float GetChargeTime() const;
    bool IsMoveStunning() const;

    void FireAlt(Ref<Unit> srcUnit);
    void ChangeAbility(int newID);

    List<FireCallback> fireCallbackList;
    int ID = 0;
    int instanceID = -1;
    Ref<Engine::Sprite> icon;
    Ref<Engine::Sprite> inBattleIcon;
    std::string weaponName = "Weapon";
    std::string desp;
    int type = 0; ///< Picks the unit's animations.
    WeaponTag weaponTag = WeaponTag::None;
    float movementFactor = 1;

    Ref<Engine::SceneObject> shootObject;
    Ref<ShootObjectBase> soInstance;             ///< The shot component of the template.
    List<Ref<Engine::Transform>> shootPointList; ///< Never empty after Init.
    float shootPointDelay = 0.05f;
    float spreadDelay = 0;
    bool continousFire = true;
    float bulletRange = 20;
    float range = 20; ///< Of aiming.
    Vector2 rangeLimit{0, 25};
    Vector2 zoomFactorLimit{0, 1}; ///< The camera's zoom at the two range limits.
    float cooldown = 0.15f;
    float preShootDelay = 0;
    float postShootDelay = 0;
    bool damageDecayByRange = false;
    std::optional<Engine::Curve> damageDecayMultiply;
    float currentCD = 0.25f; ///< Keeps falling below 0.

    bool useEnergyAsAmmo = false;
    float energyCost = 1;
    int clipSize = 30;
    int currentClip = 30;
    int ammoCap = 300;
    int ammo = 300; ///< The reserve, or UnlimitedAmmo.
    float reloadAnimDuration = 1.333f;
    float reloadDuration = 2;
    float currentReload = 0;

    float recoilMagnitude = 0.2f;
    float recoil = 1;
    float recoilCamShake = 0;
    int spread = 0;
    float spreadAngle = 15;
    int bounceRange = 8;
    Ref<AttackStats> aStats = New<AttackStats>();
    Ref<Engine::AudioClip> shootSFX;
    Ref<Engine::AudioClip> reloadSFX;

    bool enableCharge = false;
    Ref<ChargeAttack> chargeAttack;
    int abilityID = -1;
    Ref<Ability> ability;
    bool temporary = false; ///< The player drops it when the clip runs out.
    bool reloading = false;
    bool requireAiming = false;
    bool randCursorForRecoil = false;
    Ref<UnitPlayer> owner;

private:
    static void DescribeFields(Engine::Type<Weapon>& type);

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPlayerStartMove();
    Engine::Sequence ReloadRoutine();
    void TakeAbility(Ref<Ability> newAbility);

    /// 1 plus a percent property of the owner.
    float Factor(int key) const;
    int Bonus(int key) const;
};

} // namespace Kestrix
