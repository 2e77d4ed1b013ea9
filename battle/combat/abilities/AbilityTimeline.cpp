/*
 * Runs an ability from activation to finish. Activate sets separate clocks for cooldown, delay and
 * lock, and Update advances them: the end of the delay triggers ApplyAttack, and the end of the
 * lock triggers Finish. Pause, Interrupt and LetGo act on the ability's own parts and then pass
 * the call on to its extra abilities.
 */
#include "battle/combat/abilities/Ability.h"
#include "battle/combat/abilities/AbilityEffect.h"
#include "battle/combat/support/CombatMath.h"
#include "battle/combat/support/Countdown.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/player/UnitPlayer.h"

namespace Kestrix {

void Ability::Activate(Vector3 pos, bool useCostNCD, Ref<Unit> unit)
{
    applyPos = pos;
    unitTarget = unit;
    abTick = 0;
    if (useCostNCD)
        PayCost();
    restDelay = delay;
    if (triggerAnimation)
        StartLock();

    if (restDelay <= 0) {
        // With no delay there are no frames to turn in, so the caster snaps to its target before
        // the attack. A value from WantedRotation implies that srcUnit is set.
        if (const std::optional<Quaternion> wanted = WantedRotation())
            srcUnit->GetTransform().SetRotation(*wanted);
        ApplyAttack();
        // With a lock running, UpdateLock calls Finish later instead.
        if (restLength <= 0)
            Finish();
    }
    for (const Ref<AbilityEffect>& effect : applyEffects)
        effect->Start(srcUnit);
    StartAnimators(srcUnit, ID, 0);
    StartPush();
    StartLaunchObject(srcUnit, applyPos, 0);
    StartSoundsAndWarning(srcUnit, applyPos, 0);
    StartExtraAbilities(useCostNCD, unit);
}

void Ability::PayCost()
{
    currentCD = cooldown;
    // The energy is taken from the player, whichever unit is the source.
    if (const Ref<UnitPlayer> player = GameControl::GetPlayer())
        player->energy -= cost;
}

void Ability::StartLock()
{
    // The lock lasts at least as long as the delay: a length of 1 with a delay of 1.5 locks for
    // 1.5.
    restLength = std::max(animationLength, delay);
    if (LocksTurret() && srcUnit)
        srcUnit->lockdownTurretRotation = true;
}

void Ability::StartExtraAbilities(bool useCostNCD, const Ref<Unit>& unit)
{
    float offset = 0;
    for (const Ref<ExtraAbility>& extra : extraAbilities) {
        extra->Activate(ID, srcUnit, applyPos, useCostNCD, unit, offset);
        // Each extra waits for the delays of those before it. Delays of 1, 2 and 3 give attacks at
        // 1, 3 and 6, counted from activation and not from the main attack.
        offset += extra->delay;
    }
}

void Ability::Update()
{
    Countdown::Tick(currentCD);
    UpdateColliderWindow();
    UpdateLock();
    UpdateDelay();
    for (const Ref<AbilityEffect>& effect : applyEffects)
        effect->Update();
    UpdateAnimators(srcUnit, ID);
    UpdateLaunchObject(srcUnit, applyPos, OnTarget::MovesToUnit);
    UpdateSoundsAndWarning(srcUnit, applyPos);
    for (const Ref<ExtraAbility>& extra : extraAbilities)
        extra->Update(srcUnit, applyPos);
}

void Ability::UpdateColliderWindow()
{
    if (!abTick)
        return;
    const float before = *abTick;
    const float after = *abTick += Engine::Time::Delta();
    if (disableColliderFrom < 0 || disableColliderTo <= 0 || !srcUnit)
        return;
    // Tests whether this frame crossed the moment: with a start of 0.5, a frame from 0.48 to 0.52
    // switches the collider off. If one long frame crosses both moments, the order of the two
    // checks leaves it on.
    if (before <= disableColliderFrom && disableColliderFrom <= after)
        srcUnit->EnableCollider(false);
    if (before <= disableColliderTo && disableColliderTo <= after)
        srcUnit->EnableCollider(true);
}

void Ability::UpdateLock()
{
    if (restLength <= 0)
        return;
    const bool ends = Countdown::Tick(restLength);
    // The push also moves in the lock's last frame, so it comes before Finish.
    UpdateAttachMovement();
    if (ends)
        Finish();
}

void Ability::UpdateDelay()
{
    if (restDelay <= 0)
        return;
    const bool due = Countdown::Tick(restDelay);
    // The turn comes before the attack, so an attack due in this frame already uses the new
    // rotation.
    if (const std::optional<Quaternion> wanted = WantedRotation()) {
        Engine::Transform& body = srcUnit->GetTransform();
        const float share = srcUnit->GetRotateSpeed(body.Rotation(), *wanted, autoRotateSpeed);
        body.SetRotation(Quaternion::Slerp(body.Rotation(), *wanted, share));
    }
    if (!due)
        return;
    ApplyAttack();
    // Without the animation there is no lock whose end would call Finish.
    if (!triggerAnimation)
        Finish();
}

std::optional<Quaternion> Ability::WantedRotation() const
{
    if (!autoRotation || !srcUnit || !srcUnit->target)
        return std::nullopt;
    return LookLevel(srcUnit->Position(), srcUnit->target->Position());
}

void Ability::Finish()
{
    if (LocksTurret() && srcUnit)
        srcUnit->lockdownTurretRotation = false;
    OnFinish();
}

void Ability::Pause(float stun)
{
    Countdown::Extend(restLength, stun);
    PauseAction(stun);
    for (const Ref<ExtraAbility>& extra : extraAbilities)
        extra->Pause(stun);
}

void Ability::Interrupt()
{
    CancelAttackAndAnimators();
    // Cutting a lock short still has to go through Finish, which gives the turret its rotation
    // back.
    if (Countdown::Cancel(restLength))
        Finish();
    CancelLaunchObjectAndWarning();
    for (const Ref<ExtraAbility>& extra : extraAbilities)
        extra->Interrupt();
}

void Ability::LetGo()
{
    LetLaunchObjectsAndWarningRunOut();
    for (const Ref<ExtraAbility>& extra : extraAbilities)
        extra->LetGo();
}

} // namespace Kestrix
