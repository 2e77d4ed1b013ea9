/*
 * Keeps a weapon's cooldown, recoil, clip and reserve, and drives the ability and charge attack
 * attached to it. Init prepares the shoot points, ability and shot pool and ends with full ammo.
 * After that OnFrame lets cooldown and recoil fall, while Fire raises them and takes a round. The
 * getters apply the bonuses of the owner's active effect on each call, so a changed effect counts
 * at once. A reload is a sequence that ends early when the weapon is disabled.
 */
#include "battle/combat/weapons/Weapon.h"

#include "battle/combat/abilities/AbilityManager.h"
#include "battle/combat/abilities/Ability_DB.h"
#include "battle/combat/effects/Effect.h"
#include "battle/combat/shots/ShootObjectBase.h"
#include "battle/combat/weapons/ChargeAttack.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/world/audio/AudioManager.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {

namespace Math = Engine::Math;

constexpr int PooledShots = 3;
constexpr float RecoilDecayRate = 3;
/// A fire-rate penalty of 100 % or more would otherwise lock the weapon for good, or take its cooldown away.
constexpr float SlowestFireRate = 0.01f;

} // namespace

void Weapon::Init()
{
    // Afterwards the list holds at least one point and no null; the weapon's own transform stands
    // in when nothing was assigned.
    shootPointList.RemoveIf([](const Ref<Engine::Transform>& point) { return !point; });
    if (shootPointList.IsEmpty())
        shootPointList.Add(GetTransform());
    if (shootObject)
        InitShootObject();
    aStats->Init();

    TakeAbility(Ability_DB::CloneItem(abilityID, owner));
    if (ability)
        ability->Init();

    if (shootObject)
        ObjectPoolManager::New(shootObject, PooledShots);
    else
        Engine::Log::Warning("shoot object for weapon unassigned");
    Reset();
}

void Weapon::InitShootObject()
{
    // This is the component on the template, not on a spawned shot. GetThroughWall and
    // GetThroughMonster read their amounts from it.
    soInstance = shootObject ? shootObject->GetComponent<ShootObjectBase>() : nullptr;
}

// Uses the sizes with the owner's current bonuses, so a bonus gained later raises the limits but
// not the rounds already counted.
void Weapon::Reset()
{
    currentClip = GetClipSize();
    ammo = GetAmmoCap();
    currentCD = 0;
}

void Weapon::OnEnable()
{
    Kex::onPlayerStartMoveE.Add({this, &Weapon::OnPlayerStartMove});
}

void Weapon::OnDisable()
{
    StopAllSequences();
    // Stopping the sequences cuts ReloadRoutine off before it clears the flag, and Reload would
    // refuse from then on. The broken-off reload moves no rounds.
    reloading = false;
    Kex::onPlayerStartMoveE.Remove({this, &Weapon::OnPlayerStartMove});
    if (ability)
        ability->LetGo();
}

void Weapon::OnFrame()
{
    const float delta = Engine::Time::Delta();
    // Keeps falling below 0 while the weapon rests. Fire assigns a new cooldown instead of adding
    // one, so idle time is not saved up.
    currentCD -= delta;
    // A share is taken off, not a fixed amount: a frame of 0.02 seconds leaves 1 - 3 * 0.02 = 94 %
    // of the recoil.
    recoil *= 1 - RecoilDecayRate * delta;
    if (ability)
        ability->Update();
    if (enableCharge && chargeAttack)
        chargeAttack->UpdateCharging();
}

void Weapon::OnPlayerStartMove()
{
    if (weaponTag == WeaponTag::Beam && continousFire)
        currentCD = 0;
}

// Tests neither cooldown nor clip, so the caller decides whether a shot is due. The callbacks run
// first and still see the cooldown and clip from before the shot.
int Weapon::Fire()
{
    for (const FireCallback& callback : fireCallbackList)
        callback();
    currentCD = GetCoolDown();
    recoil += 2 * recoilMagnitude;
    AudioManager::PlaySound(shootSFX);
    // A clip that counts as energy stops at 0; otherwise the count may go below it, which
    // InstantReload allows for.
    if (!useEnergyAsAmmo || currentClip > 0)
        currentClip = Math::WrappingSubtract(currentClip, 1);
    return currentClip;
}

// The property is a fraction: 0.25 gives a factor of 1.25. Without an owner or an active effect
// the factor is 1.
float Weapon::Factor(int key) const
{
    return owner && owner->activeEffect ? 1 + owner->activeEffect->GetPropertyFloat(key) : 1;
}

int Weapon::Bonus(int key) const
{
    return owner && owner->activeEffect ? owner->activeEffect->GetPropertyInt(key) : 0;
}

// A cooldown of 0.5 with a bonus of 1 becomes 0.25. With a penalty of -1 the factor is held at
// 0.01, which gives 50.
float Weapon::GetCoolDown() const
{
    return cooldown * (1 / std::max(SlowestFireRate, Factor(EffectKey::FireRate)));
}

int Weapon::GetClipSize() const
{
    return Math::ToInt(static_cast<float>(clipSize) * Factor(EffectKey::ClipSize));
}

int Weapon::GetAmmoCap() const
{
    return Math::ToInt(static_cast<float>(ammoCap) * Factor(EffectKey::AmmoCap));
}

float Weapon::GetRange() const
{
    return Math::Clamp(range * Factor(EffectKey::AimRange), rangeLimit.x, rangeLimit.y);
}

float Weapon::GetZoomFactor() const
{
    // The range's place between its limits is carried over to the zoom limits: a range of 10
    // between 5 and 15 gives the middle of the zoom.
    return Math::Lerp(zoomFactorLimit.x, zoomFactorLimit.y, Math::InverseLerp(rangeLimit.x, rangeLimit.y, GetRange()));
}

int Weapon::GetSpread() const
{
    return Math::WrappingAdd(spread, Bonus(EffectKey::Spread));
}

float Weapon::GetSpreadAngle() const
{
    return spreadAngle + static_cast<float>(Bonus(EffectKey::SpreadAngle));
}

// The sum is made in 64 bits so that a large value cannot overflow before the clamp. The result is
// the value asked for, not what fitted: 90 rounds with a cap of 100 and a gain of 30 end at 100,
// and 30 is returned.
int Weapon::GainAmmo(int value)
{
    if (const int cap = GetAmmoCap(); ammo < cap)
        ammo = static_cast<int>(Math::Clamp(std::int64_t{ammo} + value, 0, cap));
    return value;
}

bool Weapon::Reload()
{
    if (ammo == 0 || reloading || currentClip == GetClipSize() || !Owner().ActiveInHierarchy())
        return false;
    StartSequence(ReloadRoutine());
    Kex::Reloading();
    GameControl::OnKexEvent(KexLuaEvent::ReloadBegin, Ref<Weapon>(this));
    AudioManager::PlaySound(reloadSFX);
    return true;
}

Engine::Sequence Weapon::ReloadRoutine()
{
    reloading = true;
    currentReload = 0;
    // The duration is asked for on every pass, so a change during the reload still counts.
    while (currentReload < (owner ? owner->GetReloadDuration() : reloadDuration)) {
        currentReload += Engine::Time::Delta();
        co_await Engine::NextFrame();
    }
    InstantReload();
    // A failing script must not leave the weapon reloading for good.
    Engine::Guarded([this] { GameControl::OnKexEvent(KexLuaEvent::ReloadEnd, Ref<Weapon>(this)); });
    // Cleared only after the ReloadEnd event, so a script that calls Reload from there is refused,
    // while the AfterReload effects find the weapon ready to reload again.
    reloading = false;
    if (owner)
        owner->ActivateEffects(EffectApplyCondition::AfterReload, nullptr, nullptr);
}

void Weapon::InstantReload()
{
    // In doubles, which hold any sum of two ints exactly.
    const double size = GetClipSize();
    // Saved because the clip is overwritten before the reserve is worked out. With a size of 30,
    // 10 left and 50 in reserve, the clip becomes 30 and the reserve 10 + 50 - 30 = 30. A clip
    // above the size, as after a lost bonus, returns its surplus to a reserve that is above 0.
    const double left = currentClip;
    currentClip = Math::ToInt(ammo == UnlimitedAmmo ? size : std::min(size, std::max(left, 0.0) + ammo));
    if (ammo > 0)
        ammo = Math::ToInt(std::max(left + ammo - size, 0.0));
}

int Weapon::GetThroughWall() const
{
    return soInstance ? soInstance->buildingThroughAmount : 0;
}

int Weapon::GetThroughMonster() const
{
    return soInstance ? soInstance->monsterThroughAmount : 0;
}

void Weapon::ChangeEffect(int newID, int)
{
    aStats->effectID = newID;
}

// Keeps the given object itself, not a copy, so one ChargeAttack should serve one weapon: a second
// call elsewhere would redirect its weapon and owner.
void Weapon::AddChargeSkill(ChargeAttack& ca, Ref<UnitPlayer> plr)
{
    enableCharge = true;
    chargeAttack = ca;
    ca.SetSrcWeapon(this);
    ca.SetOwner(std::move(plr));
}

// The attack is no longer updated from here, so its state and timers stand still.
void Weapon::RemoveChargeSkill()
{
    enableCharge = false;
    chargeAttack = nullptr;
}

bool Weapon::IsCharging() const
{
    return chargeAttack && chargeAttack->IsChargeState(WP_ChargeState::Charging);
}

bool Weapon::IsChargeReady() const
{
    return chargeAttack && chargeAttack->IsChargeState(WP_ChargeState::ChargeFinished);
}

bool Weapon::IsChargePerforming() const
{
    return chargeAttack && chargeAttack->IsChargeState(WP_ChargeState::Performing);
}

float Weapon::GetCurrentChargeTime() const
{
    return chargeAttack ? chargeAttack->GetCurrentChargeTime() : 0;
}

float Weapon::GetChargeTime() const
{
    return chargeAttack ? chargeAttack->GetChargeTime() : 0;
}

bool Weapon::IsMoveStunning() const
{
    return chargeAttack && chargeAttack->IsMoveStunning();
}

void Weapon::FireAlt(Ref<Unit> srcUnit)
{
    if (!ability || abilityID < 0)
        return;
    // IsReady answers with the reason for a refusal, and an empty string means ready.
    if (const std::string refusal = ability->IsReady(); !refusal.empty()) {
        Kex::FireAltFail(refusal);
        return;
    }
    ability->SetSrcUnit(std::move(srcUnit));
    AbilityManager::LaunchAbility(ability, true);
}

void Weapon::ChangeAbility(int newID)
{
    abilityID = newID;
    // No owner is passed here; FireAlt sets the source unit before each launch.
    TakeAbility(Ability_DB::CloneItem(newID, nullptr));
}

/// A hidden or destroyed weapon updates its ability no more, and one in its place updates the new one.
void Weapon::TakeAbility(Ref<Ability> newAbility)
{
    if (ability)
        ability->LetGo();
    ability = std::move(newAbility);
}

} // namespace Kestrix
