// The trigger pull, up to the point where shots leave, and the ability buttons.

#include "battle/combat/abilities/AbilityManager.h"
#include "battle/combat/weapons/ChargeAttack.h"
#include "battle/combat/weapons/Weapon.h"
#include "battle/core/animation/UnitAnimation.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"

namespace Kestrix {

namespace {

constexpr int SelectedAbility = -1;

// Returns a reference to one of the static strings, so the result stays valid after the call.
const std::string& RefusalText(UnitPlayer::Readiness readiness)
{
    // Kept, because a held fire button is refused in most frames.
    static const std::string disabled = "attack disabled", coolingDown = "weapon's on cooldown",
                             clipEmpty = "weapon's out of ammo", reloading = "weapon's reloading",
                             noEnergy = "out of energy", none;
    switch (readiness) {
    case UnitPlayer::Readiness::Disabled: return disabled;
    case UnitPlayer::Readiness::CoolingDown: return coolingDown;
    case UnitPlayer::Readiness::ClipEmpty: return clipEmpty;
    case UnitPlayer::Readiness::Reloading: return reloading;
    case UnitPlayer::Readiness::NoEnergy: return noEnergy;
    // AboutToFire, Stunned and Paralysed land here: a pull refused for one of them still reaches
    // Kex::FireFail, but with no reason of its own.
    default: return none;
    }
}

} // namespace

// The first check that applies wins, so the order decides which reason is reported: a weapon that
// is both cooling down and empty answers CoolingDown. Asked at the pull and again by DelayShoot
// once its wait is over.
UnitPlayer::Readiness UnitPlayer::CanFire() const
{
    const Ref<Weapon> weapon = GetCurWeapon();
    // Must come first, since the checks below read through the weapon.
    if (disableFire || !weapon)
        return Readiness::Disabled;
    if (weapon->OnCoolDown())
        return Readiness::CoolingDown;
    if (weapon->OutOfAmmo())
        return Readiness::ClipEmpty;
    if (weapon->reloading)
        return Readiness::Reloading;
    // Energy equal to the cost is enough: 5 left at a cost of 5 still fires.
    if (weapon->useEnergyAsAmmo && energy < weapon->energyCost)
        return Readiness::NoEnergy;
    // DelayShoot raises this flag during its wait, which keeps a second pull from starting another
    // sequence.
    if (isWeaponFiring)
        return Readiness::AboutToFire;
    if (IsStunned())
        return Readiness::Stunned;
    return IsParalysis() ? Readiness::Paralysed : Readiness::Ready;
}

void UnitPlayer::FireWeapon()
{
    if (!TakesInput() || !Owner().ActiveInHierarchy())
        return;
    if (const Readiness readiness = CanFire(); readiness != Readiness::Ready)
        Kex::FireFail(RefusalText(readiness));
    else
        StartSequence(DelayShoot());
}

Engine::Sequence UnitPlayer::DelayShoot()
{
    if (uAnimation)
        uAnimation->AttackRange();
    const Ref<Weapon> weapon = GetCurWeapon();
    if (weapon && weapon->preShootDelay > 0 && !isWeaponFiring) {
        isWeaponFiring = true;
        co_await Engine::Seconds(weapon->preShootDelay);
    }
    // Cleared before CanFire is asked, which would otherwise answer AboutToFire and cancel every
    // delayed shot.
    isWeaponFiring = false;
    // Everything is tested anew because the wait may have changed it. Carries also turns away a
    // null weapon, so the dereference further down holds.
    if (!Carries(weapon) || CanFire() != Readiness::Ready || moved || aiming || IsFocusing())
        co_return;

    // Sent before bInterruptFire is read, so a listener can still cancel. The exchange resets the
    // flag, and one request cancels one shot.
    GameControl::OnKexEvent(KexLuaEvent::WillFireWeapon, autoAimTarget, *this);
    if (std::exchange(bInterruptFire, false) || !ReleaseCharge(*weapon))
        co_return;
    // SpendShot can drop a temporary weapon whose clip has run out, so it follows the start of the
    // routine that reads the held weapon.
    StartSequence(ShootRoutine(autoAimTarget));
    SpendShot();
}

/// Fires a finished charge and restarts any other. True when the ordinary shot follows.
bool UnitPlayer::ReleaseCharge(Weapon& weapon)
{
    const Ref<ChargeAttack> charge = weapon.chargeAttack;
    if (!charge)
        return true;
    if (charge->IsChargeState(WP_ChargeState::Performing))
        return false;
    if (charge->IsChargeState(WP_ChargeState::ChargeFinished)) {
        charge->FireChargeAttack(autoAimTarget);
        if (charge->interruptShoot)
            return false;
    }
    // Reached by an unfinished charge, and by a fired one that lets the ordinary shot follow.
    charge->InterruptCharging();
    return true;
}

void UnitPlayer::SpendShot()
{
    const Ref<Weapon> fired = GetCurWeapon();
    if (!fired)
        return;
    const int clip = fired->Fire();
    GameControl::OnKexEvent(KexLuaEvent::Fire, fired, clip);
    // Asked again because listeners of the Fire event may have changed the weapon list.
    if (clip <= 0 && Carries(fired))
        HandleEmptyClip(*fired);

    // The weapon held now, which is another when a temporary one has just run out.
    if (const Ref<Weapon> held = GetCurWeapon(); held && held->useEnergyAsAmmo)
        energy -= held->energyCost;
}

void UnitPlayer::HandleEmptyClip(Weapon& weapon)
{
    // A temporary weapon is given up rather than reloaded, unless it is the last one, which
    // RemoveWeaponAt keeps.
    if (weapon.temporary) {
        RemoveWeaponAt(weaponList.IndexOf(weapon));
        return;
    }
    if (!GameControl::EnableAutoReload())
        return;
    // An unlimited reserve is negative, and so does not reload by itself either.
    if (weapon.ammo < 1) {
        Kex::OutOfAmmo();
        return;
    }
    // Set first, because StartReload sets the reload animation going.
    if (uAnimation)
        uAnimation->SetReloadSpeed(GetReloadSpeed());
    StartReload(weapon);
}

bool UnitPlayer::ContinousFire() const
{
    const Ref<Weapon> weapon = GetCurWeapon();
    return GameControl::EnableContinousFire() && weapon && weapon->continousFire;
}

void UnitPlayer::FireAbility()
{
    if (!TakesInput())
        return;
    // Alt fire takes this button over. With both settings on, the ability moves to FireAbilityAlt;
    // with the ability alone, it launches from here and the alt button does nothing. Alt fire
    // without a weapon does not fall back to the ability.
    if (GameControl::EnableAltFire()) {
        if (const Ref<Weapon> weapon = GetCurWeapon())
            weapon->FireAlt(this);
    } else if (GameControl::EnableAbility()) {
        AbilityManager::LaunchAbility(SelectedAbility);
    }
}

void UnitPlayer::FireAbilityAlt()
{
    if (TakesInput() && GameControl::EnableAltFire() && GameControl::EnableAbility())
        AbilityManager::LaunchAbility(SelectedAbility);
}

} // namespace Kestrix
