/*
 * Drives the animator of an AI unit and those of its separate parts. AwakeAnimation collects the
 * part animators once, and the component methods then look one up by ID and trigger it.
 */
#include "battle/core/animation/UnitAnimationAI.h"

#include "battle/core/units/Unit.h"

namespace Kestrix {

ENGINE_TYPE(UnitAnimationAI, UnitAnimation);

void UnitAnimationAI::Describe(Engine::Type<UnitAnimationAI>& type)
{
    DescribeDriver(type);
    type.Holds(&UnitAnimationAI::componentAnimators);
}

void UnitAnimationAI::AwakeAnimation(Ref<Unit> unit)
{
    componentAnimators.Clear();
    // A missing part still adds an empty entry, so that positions keep matching the component IDs.
    if (unit)
        for (const Ref<Engine::SceneObject> part : unit->components)
            componentAnimators.Add(part ? part->GetComponent<Engine::Animator>() : nullptr);
    // Until parameters are noted, HasParamter answers false and hit points are not written.
    if (animator)
        NoteParameters(animator->Parameters());
}

void UnitAnimationAI::AnimateComponent(int componentID, int type)
{
    if (type != NoAnimation)
        Trigger(ComponentAnimatorFor("animate", componentID), "AnimateType", type, "Animate");
}

void UnitAnimationAI::LaunchAbilityOnComponent(int componentID, int abilityID)
{
    Trigger(ComponentAnimatorFor("launch ability", componentID), "AbilityID", abilityID, "Ability");
}

Ref<Engine::Animator> UnitAnimationAI::ComponentAnimatorFor(std::string_view action, int componentID) const
{
    using Engine::Strings::Format;

    const std::string& name = animator ? animator->Name() : Name();
    // IDs count from 1: ID 3 reads entry 2, while 0 or a number above the count is logged and
    // gives null, on which Trigger does nothing.
    if (componentID < 1 || componentID > componentAnimators.Count()) {
        Engine::Log::Error(Format("Failed to {0} on component of {1}: {2}", action, name, componentID));
        return nullptr;
    }
    const Ref<Engine::Animator> part = componentAnimators[componentID - 1];
    if (!part)
        WarnOnce(Format("component {0} of {1} has no animator", componentID, name));
    return part;
}

} // namespace Kestrix
