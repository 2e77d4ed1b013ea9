/*
 * Runs one follow-up attack on its own clock, using the attack, animator and sound code of
 * AbilityAction. Activate sets the delay and Update counts it down and attacks. The source and the
 * point are not stored but passed in with every call, so a delayed attack uses the owner's values
 * of that moment.
 */
#include "battle/combat/abilities/ExtraAbility.h"

#include "battle/combat/abilities/AbilitySFX.h"
#include "battle/combat/abilities/ExtraShootPoint.h"
#include "battle/combat/support/Countdown.h"
#include "battle/world/warnings/WarningObject.h"

namespace Kestrix {

ENGINE_TYPE(ExtraAbility);

void ExtraAbility::Describe(Engine::Type<ExtraAbility>& type)
{
    DescribeAction(type);
}

Ref<ExtraAbility> ExtraAbility::Clone() const
{
    Ref<ExtraAbility> clone = New<ExtraAbility>(*this);
    clone->BecomeClone();
    // The copy above brings the old owner's id along. Activate sets the new one.
    clone->abilityID = 0;
    return clone;
}

void ExtraAbility::Preload(ResModuleUtility& utility)
{
    Deref();
    PreloadAction(utility);
}

void ExtraAbility::Activate(int ID, const Ref<Unit>& srcUnit, Vector3 applyPos, bool, Ref<Unit> unit, float delayOffset)
{
    restDelay = delay + delayOffset;
    StartAnimators(srcUnit, ID, delayOffset);
    unitTarget = std::move(unit);
    abilityID = ID;
    // The sum decides, not the extra's own delay: behind an extra with a delay of 1, one with a
    // delay of 0 also attacks at 1.
    if (restDelay <= 0)
        ApplyAttack(srcUnit, applyPos);
    StartLaunchObject(srcUnit, applyPos, delayOffset);
    StartSoundsAndWarning(srcUnit, applyPos, delayOffset);
}

void ExtraAbility::Update(const Ref<Unit>& srcUnit, Vector3 applyPos)
{
    if (Countdown::Tick(restDelay))
        ApplyAttack(srcUnit, applyPos);
    UpdateAnimators(srcUnit, abilityID);
    UpdateLaunchObject(srcUnit, applyPos, OnTarget::StaysThere);
    UpdateSoundsAndWarning(srcUnit, applyPos);
}

void ExtraAbility::Interrupt()
{
    // Unlike Ability::Interrupt, this has no lock to end and so no Finish to call.
    CancelAttackAndAnimators();
    CancelLaunchObjectAndWarning();
}

void ExtraAbility::ApplyAttack(const Ref<Unit>& srcUnit, Vector3 applyPos)
{
    switch (type) {
    case _AbilityType::AOE:
    case _AbilityType::AOESelf: AttackArea(srcUnit, applyPos); break;
    case _AbilityType::All: AttackAll(srcUnit, nullptr); break; // Its own source too.
    case _AbilityType::Self: AttackSelf(srcUnit); break;
    // The last argument is ignoreY, which an Ability takes from its own setting and which is off
    // for extras.
    case _AbilityType::Shoot: ShootFromAllMuzzles(srcUnit, applyPos, false); break;
    default: break;
    }
}

void ExtraAbility::ShootSO(const Ref<Unit>& srcUnit, Vector3 applyPos, bool relative, int slot, bool temporarily,
                           Vector3 posOffset, Vector3 rotOffset)
{
    ShootFrom({relative, slot, temporarily, posOffset, rotOffset}, srcUnit, applyPos, false);
}

} // namespace Kestrix
