/*
 * Puts one effect on a unit after a delay. Start stores the caster and rearms the countdown,
 * adding the effect at once when there is no delay. Otherwise Update, which the owning ability
 * calls as it runs, adds it when the countdown ends.
 */
#include "battle/combat/abilities/AbilityEffect.h"

#include "battle/combat/effects/Effect_DB.h"
#include "battle/combat/support/Countdown.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/player/UnitPlayer.h"

namespace Kestrix {

ENGINE_TYPE(AbilityEffect);

void AbilityEffect::Describe(Engine::Type<AbilityEffect>& type)
{
    type.Field("delay", &AbilityEffect::delay, Engine::TemplateOnly)
        .Field("sn", &AbilityEffect::sn, Engine::TemplateOnly)
        .Field("targetType", &AbilityEffect::targetType, Engine::TemplateOnly)
        .Holds(&AbilityEffect::srcUnit);
}

void AbilityEffect::Start(Ref<Unit> unit)
{
    srcUnit = std::move(unit);
    restDelay = delay;
    if (delay <= 0 && sn > 0)
        addEffectToTarget();
}

void AbilityEffect::Update()
{
    if (Countdown::Tick(restDelay) && sn > 0)
        addEffectToTarget();
}

void AbilityEffect::addEffectToTarget()
{
    // The caster is unset until the first Start, and clones begin without one.
    if (!srcUnit)
        return;
    Ref<Unit> receiver = srcUnit;
    // The receiver is chosen when the effect lands, so a caster that switches targets during the
    // delay affects the new one.
    if (targetType == EffectTriggerTarget::Player_Single)
        receiver = GameControl::GetPlayer();
    else if (targetType == EffectTriggerTarget::Target_Single)
        receiver = srcUnit->target;
    if (receiver)
        receiver->AddEffect(Effect_DB::CloneItem(sn, srcUnit, receiver));
}

Ref<AbilityEffect> AbilityEffect::Clone() const
{
    Ref<AbilityEffect> clone = New<AbilityEffect>();
    clone->delay = delay;
    clone->sn = sn;
    clone->targetType = targetType;
    return clone;
}

} // namespace Kestrix
