/*
 * Switches a trap between an active and an inactive phase and gives effects to the units that
 * touch it. OnFrame counts down the start delay, then StepPhase counts down each phase in the same
 * _curTime and calls Activate at each change. The enter and exit events maintain triggerUnits, and
 * a stay event passes that list to OnContact, which applies contactEffects to units whose cooldown
 * has run out. Activate empties the list, so contacts do not carry over from one phase to the
 * next.
 */
#include "battle/world/traps/Kex_Trap.h"

#include "battle/combat/effects/Effect.h"
#include "battle/combat/effects/Effect_DB.h"
#include "battle/core/units/Unit.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {
namespace {

bool CanBeTouched(const Ref<Unit>& unit)
{
    return unit && !(unit->contactCurrentCD > 0);
}

} // namespace

ENGINE_TYPE(Kex_Trap, Engine::Component);

void Kex_Trap::Describe(Engine::Type<Kex_Trap>& type)
{
    type.Field("startDelay", &Kex_Trap::startDelay)
        .Field("activeDuration", &Kex_Trap::activeDuration)
        .Field("cooldown", &Kex_Trap::cooldown)
        .Field("activeObjects", &Kex_Trap::activeObjects)
        .Field("_animator", &Kex_Trap::_animator)
        .Field("enableTrigger", &Kex_Trap::enableTrigger)
        .Field("disableTrigger", &Kex_Trap::disableTrigger)
        .Field("selfDestruct", &Kex_Trap::selfDestruct)
        .Field("selfDestructDuration", &Kex_Trap::selfDestructDuration)
        .Field("contactTriggerEffect", &Kex_Trap::contactTriggerEffect)
        .Field("enableColliders", &Kex_Trap::enableColliders)
        .Field("contactCooldown", &Kex_Trap::contactCooldown)
        .Field("contactEffects", &Kex_Trap::contactEffects)
        .Method("OnAITriggerEnter", &Kex_Trap::OnAITriggerEnter)
        .Method("OnAITriggerStay", &Kex_Trap::OnAITriggerStay)
        .Method("OnAITriggerExit", &Kex_Trap::OnAITriggerExit)
        .Method("OnContact", &Kex_Trap::OnContact)
        .Holds(&Kex_Trap::triggerUnits);
}

void Kex_Trap::OnEnable()
{
    // Must be false before Activate, so that this reset sets off no animation. The state is reset
    // here because a pooled trap can be enabled again.
    _pastDelay = false;
    lifeTime = 0;
    _curTime = startDelay;
    Activate(false);
}

void Kex_Trap::OnFrame()
{
    if (!_pastDelay) {
        if (_curTime > 0) {
            _curTime -= Engine::Time::Delta();
            return;
        }
        _pastDelay = true;
    }
    StepPhase();
    lifeTime += Engine::Time::Delta();
    if (selfDestruct && lifeTime > selfDestructDuration)
        ObjectPoolManager::Unspawn(Ref(&Owner()));
}

void Kex_Trap::StepPhase()
{
    // The switch comes in the frame after the time has run out. With an activeDuration of 1 and
    // frames of 0.25 seconds, four frames count down to 0 and the fifth deactivates the trap.
    if (_curTime > 0) {
        _curTime -= Engine::Time::Delta();
    } else if (_active || activeDuration > 0) {
        _curTime = _active ? cooldown : activeDuration;
        Activate(!_active);
    }
}

void Kex_Trap::Activate(bool active)
{
    _active = active;
    for (const Ref<Engine::SceneObject>& object : activeObjects) {
        if (object)
            object->SetActive(active);
    }
    for (const Ref<Engine::Collider>& collider : enableColliders) {
        if (collider)
            collider->SetEnabled(active);
    }
    triggerUnits.Clear();
    if (const std::string& name = active ? enableTrigger : disableTrigger; _animator && _pastDelay && !name.empty())
        _animator->SetTrigger(name);
}

void Kex_Trap::OnAITriggerEnter(Engine::Collider& other)
{
    const Ref<Unit> unit = contactTriggerEffect ? other.GetComponent<Unit>() : nullptr;
    // A unit reported by several colliders is listed once.
    if (unit && !triggerUnits.Contains(unit))
        triggerUnits.Add(unit);
}

void Kex_Trap::OnAITriggerStay(Engine::Collider&)
{
    // Each stay event offers the whole list, whichever collider sent it; a contactCooldown above 0
    // keeps the effects from repeating every time.
    if (contactTriggerEffect)
        OnContact(triggerUnits);
}

void Kex_Trap::OnAITriggerExit(Engine::Collider& other)
{
    if (!contactTriggerEffect)
        return;
    const Ref<Unit> leaving = other.GetComponent<Unit>();
    // Units that no longer exist are dropped along with the one leaving.
    triggerUnits.RemoveIf([&](const Ref<Unit>& unit) { return !unit || unit == leaving; });
}

void Kex_Trap::OnContact(const List<Ref<Unit>>& units)
{
    // A copy, since effects run scripts. It is empty, and so free, in nearly every step.
    std::vector<Ref<Unit>> due;
    std::copy_if(units.Items().begin(), units.Items().end(), std::back_inserter(due), CanBeTouched);
    for (const Ref<Unit>& unit : due) {
        // Tested again, since effects on an earlier unit may have removed this one or started its
        // cooldown.
        if (!CanBeTouched(unit))
            continue;
        // Starts before the effects run, and even if none of them fits the unit's type.
        unit->contactCurrentCD = contactCooldown;
        for (const ContackEffect& effect : contactEffects) {
            if (unit && IsWithin(unit->unitType, effect.targetType))
                unit->AddEffect(Effect_DB::CloneItem(effect.effectSn, unit, unit));
        }
    }
}

} // namespace Kestrix
