/*
 * Runs the parts that surround an attack: part animations, launch objects, sounds and the warning.
 * The Start methods set the countdowns at activation and act at once where a delay is already zero
 * or less; the Update methods tick what is left, frame by frame. Pausing, cancelling and letting
 * go work on those same countdowns. Launch objects come from a pool, so each is kept together with
 * its hand-out number, which is checked before the object is ended.
 */
#include "battle/combat/abilities/AbilityAction.h"

#include "battle/combat/abilities/AbilitySFX.h"
#include "battle/combat/support/Countdown.h"
#include "battle/combat/support/Definitions.h"
#include "battle/core/units/Unit.h"
#include "battle/world/warnings/WarningObject.h"
#include "content/resources/ResModuleUtility.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {
constexpr int PooledLaunchObjects = 1;
constexpr int PooledShots = 10;
} // namespace

ENGINE_ENUM(_AbilityType, AOE, AOESelf, All, Self, Shoot, Movement, Custom, Summon);

// The warning record exists from construction on; the methods here use it without a null check.
AbilityAction::AbilityAction() : warningObject(New<WarningObject>()) {}

// Expects a memberwise copy, whose references still lead to the definition's records, and replaces
// the ones that hold state.
void AbilityAction::BecomeClone()
{
    aStats = aStats->Clone();
    abilitySfxList = Definitions::CloneEach(abilitySfxList);
    // The exchange keeps the definition's record alive while its settings are copied into a fresh
    // one.
    const Ref<WarningObject> original = std::exchange(warningObject, New<WarningObject>());
    warningObject->Clone(*original);

    hitType = -1;
    destroyType = 0;
    restDelay = restLaunchObjDelay = restLaunchObjDuration = 0;
    // The launches belong to the ability that was copied. If they stayed, the clone would end
    // objects that it did not spawn.
    _animatorDelays.clear();
    launchObjInstance = nullptr;
    _launchObjHandOut = 0;
    _earlierLaunches.clear();
    unitTarget = nullptr;
}

void AbilityAction::PreloadAction(ResModuleUtility& utility)
{
    launchObj = Definitions::LoadPooled(utility, launchObjName, PooledLaunchObjects);
    shootObject = Definitions::LoadPooled(utility, shootObjectName, PooledShots);
    warningObject->Preload(utility);
}

void AbilityAction::DerefAction()
{
    warningObject->Deref();
    Definitions::Release(shootObject);
    Definitions::Release(launchObj);
}

void AbilityAction::PauseAction(float stun)
{
    Countdown::Extend(restDelay, stun);
    for (float& rest : _animatorDelays)
        Countdown::Extend(rest, stun);
    Countdown::Extend(restLaunchObjDelay, stun);
    Countdown::Extend(restLaunchObjDuration, stun);
    // Earlier launches have countdowns of their own, so the pause has to reach them separately
    // from the current one.
    for (EarlierLaunch& launch : _earlierLaunches)
        Countdown::Extend(launch.rest, stun);
    warningObject->Pause(stun);
}

void AbilityAction::CancelAttackAndAnimators()
{
    Countdown::Cancel(restDelay);
    // Emptying the list is enough: UpdateAnimators loops over it and then finds nothing to play.
    _animatorDelays.clear();
}

void AbilityAction::CancelLaunchObjectAndWarning()
{
    Countdown::Cancel(restLaunchObjDelay);
    // The result tells whether a life was still running. An object that is kept for good has no
    // running life and is therefore left alone.
    if (Countdown::Cancel(restLaunchObjDuration))
        EndLaunch(launchObjInstance, _launchObjHandOut);
    for (const EarlierLaunch& launch : _earlierLaunches)
        EndLaunch(launch.instance, launch.handOut);
    _earlierLaunches.clear();
    warningObject->Interrupt();
}

// Nobody will tick the countdowns after this, so the remaining seconds go to the pool: an object
// with a life of 2 s that has been out for 0.5 s is destroyed in 1.5 s. The countdown and the list
// are then cleared so that a later call does not end the same objects again.
void AbilityAction::LetLaunchObjectsAndWarningRunOut()
{
    if (restLaunchObjDuration > 0)
        EndLaunchIn(launchObjInstance, _launchObjHandOut, restLaunchObjDuration);
    restLaunchObjDuration = 0;
    for (const EarlierLaunch& launch : _earlierLaunches)
        EndLaunchIn(launch.instance, launch.handOut, launch.rest);
    _earlierLaunches.clear();
    warningObject->LetGo();
}

// The number tells hand-outs of one instance apart. If it was given out as 7, went back and came
// out again as 8, the holder of 7 leaves it alone.
void AbilityAction::EndLaunch(const Ref<Engine::SceneObject>& instance, std::uint64_t handOut)
{
    if (ObjectPoolManager::StillHeld(instance, handOut))
        Engine::Destroy(instance);
}

// The pool drops the destroy if it hands the instance out again meanwhile, which nobody would be left to check.
void AbilityAction::EndLaunchIn(const Ref<Engine::SceneObject>& instance, std::uint64_t handOut, float seconds)
{
    if (ObjectPoolManager::StillHeld(instance, handOut))
        ObjectPoolManager::DestroyLater(instance, seconds);
}

void AbilityAction::StartAnimators(const Ref<Unit>& source, int abilityID, float delayOffset)
{
    // Drops what an earlier activation left pending. An entry is added even for an animator that
    // plays at once, because UpdateAnimators uses the position in this list as the index of the
    // animator. A delay of 0.2 with an offset of 0.3 waits 0.5 s.
    _animatorDelays.clear();
    for (int i = 0; i < componentAnimators.Count(); ++i) {
        _animatorDelays.push_back(componentAnimators[i].delay + delayOffset);
        if (_animatorDelays.back() <= 0)
            PlayAnimator(i, source, abilityID);
    }
}

void AbilityAction::UpdateAnimators(const Ref<Unit>& source, int abilityID)
{
    for (int i = 0; i < std::ssize(_animatorDelays); ++i)
        if (Countdown::Tick(_animatorDelays[i]))
            PlayAnimator(i, source, abilityID);
}

void AbilityAction::PlayAnimator(int index, const Ref<Unit>& source, int abilityID) const
{
    // animateComponents is tested here, so the countdowns run even while it is off. The index is
    // checked because the animator list is shared and can have changed since the countdowns were
    // made.
    if (animateComponents && source && componentAnimators.HasIndex(index))
        source->LaunchAbilityOnComponent(componentAnimators[index].ID, abilityID);
}

void AbilityAction::StartLaunchObject(const Ref<Unit>& source, Vector3 aimPos, float delayOffset)
{
    // Replaces a spawn that is still pending from an earlier activation, which then does not
    // happen.
    restLaunchObjDelay = launchObjDelay + delayOffset;
    if (restLaunchObjDelay <= 0)
        SpawnLaunchObject(source, aimPos, OnTarget::StaysThere);
}

void AbilityAction::UpdateLaunchObject(const Ref<Unit>& source, Vector3 aimPos, OnTarget onTarget)
{
    // Spawning comes first, so a new object's life is already ticked in the frame in which it
    // appears.
    if (Countdown::Tick(restLaunchObjDelay))
        SpawnLaunchObject(source, aimPos, onTarget);
    if (Countdown::Tick(restLaunchObjDuration))
        EndLaunch(launchObjInstance, _launchObjHandOut);
    // Returning true drops the entry: either its life has just ended, or its object is gone before
    // that.
    std::erase_if(_earlierLaunches, [](EarlierLaunch& launch) {
        if (!Countdown::Tick(launch.rest))
            return !launch.instance;
        EndLaunch(launch.instance, launch.handOut);
        return true;
    });
}

void AbilityAction::StartSoundsAndWarning(const Ref<Unit>& source, Vector3 aimPos, float delayOffset)
{
    for (const Ref<AbilitySFX>& sound : abilitySfxList)
        sound->Init();
    // The offset shifts the warning only; the sounds start without it.
    warningObject->Init(source, aimPos, delayOffset);
}

void AbilityAction::UpdateSoundsAndWarning(const Ref<Unit>& source, Vector3 aimPos)
{
    for (const Ref<AbilitySFX>& sound : abilitySfxList)
        sound->Update();
    warningObject->Update(source, aimPos);
}

} // namespace Kestrix
