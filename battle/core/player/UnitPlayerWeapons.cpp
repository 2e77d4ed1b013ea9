/*
 * Keeps the weapons the player carries and weaponID, the index of the one held, and reports on
 * that weapon to the rest of the class. Adding, switching and removing keep list, index and
 * visible object in step, then pass through Reequip and UpdateActiveEffect. A temporary weapon is
 * appended, with tempWeapReturnID noting where to go back, and leaves when its timer or clip runs
 * out. The rest handles reloads, ammo, the pooled visuals of a charge, and ability changes across
 * weapons.
 */
#include "battle/combat/abilities/Ability.h"
#include "battle/combat/abilities/AbilityManager.h"
#include "battle/combat/effects/EffectKey.h"
#include "battle/combat/effects/Effect_DB.h"
#include "battle/combat/weapons/ChargeAttack.h"
#include "battle/combat/weapons/ChargeAttack_DB.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/animation/UnitAnimation.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/support/WarnOnce.h"
#include "battle/world/camera/CameraControl.h"
#include "engine/graphics/Renderer.h"
#include "foundation/logging/Debugger.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {

constexpr int TemporaryWeaponEffectId = 999;
constexpr float LeastReloadFactor = 0.01f;
constexpr float MostReloadFactor = 10;

void Show(const Ref<Weapon>& weapon, bool shown)
{
    if (weapon)
        weapon->Owner().SetActive(shown);
}

void Discard(const Ref<Weapon>& weapon)
{
    if (weapon)
        Engine::Destroy(weapon->Owner());
}

// Empties the holder as it hands the object over, so a later call cannot return the same object
// twice.
void ReturnToPool(Ref<Engine::SceneObject>& object)
{
    ObjectPoolManager::Unspawn(std::exchange(object, nullptr));
}

} // namespace

// Null when the index is outside the list, as with an empty list, so callers test the result.
Ref<Weapon> UnitPlayer::GetCurWeapon() const
{
    return weaponList.HasIndex(weaponID) ? weaponList[weaponID] : nullptr;
}

bool UnitPlayer::Carries(const Ref<Weapon>& weapon) const
{
    return weapon && weaponList.Contains(weapon);
}

void UnitPlayer::Init()
{
    // Later calls do nothing, since the flag is raised by the first.
    if (std::exchange(init, true))
        return;
    energyBase = energyFull;
    weaponList.Clear();
    if (!weaponInitiated) {
        for (const Ref<Weapon>& weapon : Kex::CallLuaFunction<List<Ref<Weapon>>>("GetSelectedWeapon").Snapshot())
            if (weapon)
                AddNewWeapon(*weapon);
        // Stays false when no weapon arrived, so the flag does not claim a loadout that is not
        // there.
        weaponInitiated = !weaponList.IsEmpty();
    }
    if (const Ref<Weapon> held = GetCurWeapon())
        AnnounceWeapon(*held);
    else
        WarnOnce("the player holds no weapon");
    // Sent last, when the weapons are mounted and the held one has been announced.
    GameControl::OnKexEvent(KexLuaEvent::PlayerInited);
}

Ref<Engine::SceneObject> UnitPlayer::MountWeapon(Ref<Engine::SceneObject> obj, const std::string& objName)
{
    if (!obj)
        obj = Engine::SceneObject::Create();
    Engine::Transform& mounted = obj->GetTransform();
    mounted.SetParent(weaponMountPoint);
    // The local pose is relative to the parent, so it is reset after the mount point is set.
    mounted.SetLocalPosition(Vector3::Zero);
    mounted.SetLocalRotation(Quaternion::Identity);
    if (!objName.empty())
        obj->name = objName;
    return obj;
}

// Takes the given weapon itself into the list, where AddWeapon works on a copy of a template.
void UnitPlayer::AddNewWeapon(Weapon& wp)
{
    MountWeapon(wp.Owner(), "");
    for (const Ref<Engine::Renderer>& renderer :
         wp.GetComponentsInChildren<Engine::Renderer>(Engine::Search::IncludeInactive))
        AddRenderers({renderer});
    weaponList.Add(wp);
    // The first weapon is shown and later ones start hidden.
    Show(wp, weaponList.Count() == 1);
    wp.SetOwner(this);
    wp.Init();
}

void UnitPlayer::AddWeapon(Weapon& weaponTemplate, bool replaceWeapon, bool temporary, float temporaryTimer)
{
    Weapon& weapon = *Engine::Instantiate(Ref<Weapon>(weaponTemplate));
    MountWeapon(weapon.Owner(), "");
    // Replacing wins over temporary: with both set, the new weapon takes the held slot for good.
    // With nothing held to replace, it is appended as a lasting one.
    if (replaceWeapon && weaponList.HasIndex(weaponID)) {
        HoldInstead(weapon);
    } else if (temporary && !replaceWeapon) {
        HoldLent(weapon, temporaryTimer);
    } else {
        HoldAppended(weapon);
        Kex::NewWeapon(weapon);
    }
    weapon.SetOwner(this);
    weapon.Init();
    // Comes after Init, so the zoom and type that are announced belong to an initialised weapon.
    Reequip(GetCurWeapon());
    UpdateActiveEffect();
}

void UnitPlayer::HoldInstead(Weapon& weapon)
{
    // The new weapon takes the same slot, so weaponID needs no change.
    Discard(std::exchange(weaponList[weaponID], weapon));
    Kex::NewWeapon(weapon, weaponID);
}

void UnitPlayer::HoldLent(Weapon& weapon, float time)
{
    // A lent weapon already in hand goes first, so the return index names a lasting one. Holding 1
    // and lent 2, a second loan first falls back to 1 and then notes 1.
    if (OfHeldWeapon(&Weapon::temporary))
        RemoveWeapon();
    tempWeapReturnID = weaponID;
    HoldAppended(weapon);
    weapon.temporary = true;
    if (time > 0)
        StartSequence(TemporaryWeaponTimer(weapon, time));
}

void UnitPlayer::HoldAppended(Weapon& weapon)
{
    // Hidden before weaponID moves on, while GetCurWeapon still finds the old weapon.
    Show(GetCurWeapon(), false);
    // The count before the Add is the index the new weapon will get.
    weaponID = weaponList.Count();
    weaponList.Add(weapon);
}

Engine::Sequence UnitPlayer::TemporaryWeaponTimer(Ref<Weapon> weapon, float time)
{
    const Ref<Effect> timer = New<Effect>();
    timer->ID = TemporaryWeaponEffectId;
    timer->duration = time;
    timer->icon = weapon->icon;
    // The time left is kept in the effect's duration; the loop below just watches it and counts
    // nothing itself.
    ApplyEffect(timer, nullptr);
    while (timer->duration > 0 && weapon)
        co_await Engine::NextFrame();
    // If the weapon went first, time is still left on the effect, and this marks it as run out.
    timer->duration = -1;
    if (Carries(weapon))
        RemoveWeaponAt(weaponList.IndexOf(weapon));
}

void UnitPlayer::RemoveWeapon()
{
    RemoveWeaponAt(weaponID);
}

void UnitPlayer::RemoveWeaponAt(int index)
{
    // The last weapon is never removed, so a player who had one keeps one.
    if (weaponList.Count() <= 1 || !weaponList.HasIndex(index))
        return;
    Discard(weaponList[index]);
    weaponList.RemoveAt(index);
    if (index != weaponID) {
        // Subtracts 1 when a weapon in front of the held one goes: holding 2 and removing 0 leaves
        // 1, the same weapon.
        weaponID -= index < weaponID;
        return;
    }
    // Clamped because the list is now shorter: a return index of 2 with two weapons left becomes
    // 1.
    weaponID = std::clamp(tempWeapReturnID, 0, weaponList.Count() - 1);
    Show(GetCurWeapon(), true);
    Reequip(GetCurWeapon());
    UpdateActiveEffect();
}

void UnitPlayer::PlayerDestroyCallback()
{
    if (OfHeldWeapon(&Weapon::temporary))
        RemoveWeapon();
}

// Expects an index within the list; ScrollWeapon wraps its own before calling.
void UnitPlayer::SwitchWeapon(int newID)
{
    const Ref<Weapon> next = weaponList[newID];
    Show(GetCurWeapon(), false);
    Show(next, true);
    if (next && next->OutOfAmmo() && GameControl::EnableAutoReload())
        StartReload(*next);
    // Listeners hear of the new weapon while the old one still counts as held.
    Reequip(next);
    weaponID = newID;

    UpdateActiveEffect();
    ActivateEffects(EffectApplyCondition::AfterSwitchWeapon, nullptr, nullptr);
    // Covers every weapon, not just the one put away. The interruption raises no event, so the
    // visuals are cleared by hand below.
    for (const Ref<Weapon> weapon : weaponList)
        if (weapon && weapon->chargeAttack)
            weapon->chargeAttack->InterruptCharging();
    clearChargeEfx();
}

void UnitPlayer::ScrollWeapon(int scrollDir)
{
    if (destroyed || weaponList.IsEmpty() || OfHeldWeapon(&Weapon::temporary))
        return;
    int index = Engine::Math::WrappingAdd(weaponID, scrollDir);
    // Past either end it goes to the opposite one: with three weapons, 2 + 1 gives 0 and 0 - 1
    // gives 2. A larger step also lands on an end and does not carry its remainder over.
    if (!weaponList.HasIndex(index))
        index = index < 0 ? weaponList.Count() - 1 : 0;
    if (index != weaponID)
        SwitchWeapon(index);
}

void UnitPlayer::AnnounceWeapon(Weapon& weapon)
{
    Kex::SwitchWeapon(weapon);
    CameraControl::SetZoomFactor(weapon.GetZoomFactor());
    if (uAnimation)
        uAnimation->ChangeWeaponType(weapon.type);
}

void UnitPlayer::Reequip(Ref<Weapon> weapon)
{
    if (weapon)
        AnnounceWeapon(*weapon);
    if (uAnimation)
        StopMove();
}

float UnitPlayer::GetRange() const
{
    const Ref<Weapon> weapon = GetCurWeapon();
    return weapon ? weapon->GetRange() : 0;
}

float UnitPlayer::GetBulletRange() const
{
    return OfHeldWeapon(&Weapon::bulletRange);
}

float UnitPlayer::GetRecoil() const
{
    return OfHeldWeapon(&Weapon::recoilMagnitude);
}

bool UnitPlayer::UseEnergyAsAmmo() const
{
    return OfHeldWeapon(&Weapon::useEnergyAsAmmo);
}

int UnitPlayer::GetCurrentClip() const
{
    return OfHeldWeapon(&Weapon::currentClip);
}

int UnitPlayer::GetAmmo() const
{
    return OfHeldWeapon(&Weapon::ammo);
}

bool UnitPlayer::Reloading() const
{
    return OfHeldWeapon(&Weapon::reloading);
}

float UnitPlayer::GetCurrentReload() const
{
    return OfHeldWeapon(&Weapon::currentReload);
}

Ref<Ability> UnitPlayer::GetWeaponAbility() const
{
    return OfHeldWeapon(&Weapon::ability);
}

void UnitPlayer::Reload()
{
    if (const Ref<Weapon> weapon = GetCurWeapon(); weapon && TakesInput())
        StartReload(*weapon);
}

void UnitPlayer::StartReload(Weapon& weapon)
{
    if (uAnimation)
        uAnimation->Reload();
    weapon.Reload();
}

float UnitPlayer::GetReloadDuration() const
{
    // An effect fraction of -0.3 turns 2 s into 1.4 s. The clamp keeps the factor above zero, so
    // -1.5 gives 0.01 rather than a negative time.
    return OfHeldWeapon(&Weapon::reloadDuration) *
           Engine::Math::Clamp(1 + EffectFraction(EffectKey::ReloadTime), LeastReloadFactor, MostReloadFactor);
}

float UnitPlayer::GetReloadSpeed() const
{
    // Fits the animation to the reload: 1 s of animation over a 2 s reload plays at 0.5. A
    // duration of zero makes the quotient infinite or NaN, and normal speed is used.
    const float speed = OfHeldWeapon(&Weapon::reloadAnimDuration) / GetReloadDuration();
    return std::isfinite(speed) ? speed : 1;
}

// A negative value fills the weapon up, and zero changes nothing.
void UnitPlayer::GainAmmo(int idx, int value)
{
    if (!weaponList.HasIndex(idx) || !weaponList[idx])
        Debugger::LogWarning("collectible ammo info not matched");
    else if (value < 0)
        weaponList[idx]->FullAmmo();
    else if (value > 0)
        weaponList[idx]->GainAmmo(value);
}

void UnitPlayer::GainAmmoAll(float ammoMul)
{
    for (int i = 0; i < weaponList.Count(); ++i)
        if (weaponList[i])
            GainAmmo(i, Engine::Math::FloorToInt(static_cast<float>(weaponList[i]->GetClipSize()) * ammoMul));
    Kex::GainAmmoAll();
}

Ref<ChargeAttack> UnitPlayer::HeldChargeAttack() const
{
    return OfHeldWeapon(&Weapon::chargeAttack);
}

bool UnitPlayer::Charging() const
{
    const Ref<ChargeAttack> charge = HeldChargeAttack();
    return charge && charge->IsChargeState(WP_ChargeState::Charging);
}

bool UnitPlayer::ChargeReady() const
{
    const Ref<ChargeAttack> charge = HeldChargeAttack();
    return charge && charge->IsChargeState(WP_ChargeState::ChargeFinished);
}

float UnitPlayer::GetCurChargeTime() const
{
    const Ref<ChargeAttack> charge = HeldChargeAttack();
    return charge ? charge->GetCurrentChargeTime() : 0;
}

float UnitPlayer::GetChargeTime() const
{
    const Ref<ChargeAttack> charge = HeldChargeAttack();
    return charge ? charge->GetChargeTime() : 0;
}

bool UnitPlayer::CanCharge() const
{
    const Ref<Weapon> weapon = GetCurWeapon();
    // A moving player may start charging during the cooldown, while a standing one has to wait it
    // out.
    return weapon && !weapon->reloading && (moved || !weapon->OnCoolDown());
}

void UnitPlayer::onChargeStart(Ref<ChargeAttack>)
{
    if (ChargeAttack_DB::instance)
        ShowChargeEffect(chargingEfx, ChargeAttack_DB::instance->chargingEfx);
}

void UnitPlayer::onChargeFinished(Ref<ChargeAttack>)
{
    // The charging visual is not returned here; both stay until the charge fires or the weapon is
    // switched.
    if (ChargeAttack_DB::instance)
        ShowChargeEffect(chargeFinishEfx, ChargeAttack_DB::instance->chargeFinishEfx);
}

void UnitPlayer::onChargeFired(Ref<ChargeAttack>)
{
    clearChargeEfx();
}

// Reads ChargeAttack_DB::instance untested, so callers check it first.
void UnitPlayer::ShowChargeEffect(Ref<Engine::SceneObject>& shown, Ref<Engine::SceneObject> original)
{
    // An interrupted charge raises no event, so its visual is still here.
    ReturnToPool(shown);
    shown = AttachPooled(std::move(original), ChargeAttack_DB::instance->efxOffset, ObjectPoolManager::UntilReturned);
}

void UnitPlayer::clearChargeEfx()
{
    ReturnToPool(chargingEfx);
    ReturnToPool(chargeFinishEfx);
}

void UnitPlayer::ChangeAllWeaponAbility(int abilityID)
{
    for (const Ref<Weapon> weapon : weaponList)
        if (weapon)
            weapon->ChangeAbility(abilityID);
}

void UnitPlayer::ChangeWeaponAbility(int id, int abilityID)
{
    // Stops at the first weapon with this ID, so a second copy of it keeps its ability.
    for (const Ref<Weapon> weapon : weaponList)
        if (weapon && weapon->ID == id)
            return weapon->ChangeAbility(abilityID);
}

void UnitPlayer::ChangeAllAbilityEffect(int effectID)
{
    for (const Ref<Ability> ability : AbilityManager::GetAbilityList())
        if (ability)
            ability->ChangeEffect(effectID, Effect_DB::GetEffectIndex(effectID));
}

void UnitPlayer::ChangeAbilityEffect(int abilityID, int effectID)
{
    // Goes on after a match, so every listed ability with this ID gets the effect.
    for (const Ref<Ability> ability : AbilityManager::GetAbilityList())
        if (ability && ability->ID == abilityID)
            ability->ChangeEffect(effectID, Effect_DB::GetEffectIndex(effectID));
}

} // namespace Kestrix
