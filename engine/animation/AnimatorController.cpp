/*
 * Checks a loaded state machine and turns its names into hashes and indices, so that an animator
 * can run it without comparing strings. OnLoaded hashes the names first and then links the
 * transitions, throwing on a name it cannot find. Animators use the resulting indices without a
 * range check, so the lists of states and parameters must keep their order afterwards. While it
 * runs, HoldsFor judges single conditions against the animator's values.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/Engine.h"
#include "engine/animation/AnimationClip.h"

#include <fmt/format.h>

namespace Engine {

ENGINE_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger);
ENGINE_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual);
ENGINE_TYPE(AnimatorParameter);
ENGINE_TYPE(AnimatorCondition);
ENGINE_TYPE(AnimatorTransition);
ENGINE_TYPE(AnimatorState);
ENGINE_TYPE(AnimatorControllerBase, Asset);
ENGINE_TYPE(AnimatorController, AnimatorControllerBase);

namespace {

// Gives the first match, so of two items with the same hash the later one cannot be reached.
template <class Named>
int IndexOfHash(const std::vector<Named>& items, int nameHash)
{
    const auto found = std::ranges::find(items, nameHash, &Named::nameHash);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

} // namespace

void AnimatorParameter::Describe(Type<AnimatorParameter>& type)
{
    type.Field("name", &AnimatorParameter::name)
        .Field("kind", &AnimatorParameter::kind)
        .Field("value", &AnimatorParameter::value);
}

void AnimatorCondition::Describe(Type<AnimatorCondition>& type)
{
    type.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

// If and IfNot ignore the threshold and take anything other than 0 as true, which suits Bool and
// Trigger. The other modes compare exactly, with the threshold widened to double: at a threshold
// of 2, Greater fails for 2 and holds for 2.5.
bool AnimatorCondition::HoldsFor(double value) const
{
    switch (mode) {
    case AnimatorConditionMode::If: return value != 0;
    case AnimatorConditionMode::IfNot: return value == 0;
    case AnimatorConditionMode::Greater: return value > threshold;
    case AnimatorConditionMode::Less: return value < threshold;
    case AnimatorConditionMode::Equals: return value == threshold;
    case AnimatorConditionMode::NotEqual: return value != threshold;
    }
    // Reached only when mode holds a number outside the enum; such a condition never holds.
    return false;
}

void AnimatorTransition::Describe(Type<AnimatorTransition>& type)
{
    type.Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration);
}

void AnimatorState::Describe(Type<AnimatorState>& type)
{
    type.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("transitions", &AnimatorState::transitions);
}

void AnimatorController::Describe(Type<AnimatorController>& type)
{
    type.Field("parameters", &AnimatorController::parameters, TemplateOnly)
        .Field("states", &AnimatorController::states, TemplateOnly)
        .Field("anyState", &AnimatorController::anyState, TemplateOnly);
}

void AnimatorController::OnLoaded()
{
    for (AnimatorParameter& parameter : parameters)
        parameter.nameHash = Strings::NameHash(parameter.name);
    for (AnimatorState& state : states)
        state.nameHash = Strings::NameHash(state.name);
    // A loop of its own, because a transition may lead to a state further down the list, whose
    // hash must be there before Link looks for it.
    for (AnimatorState& state : states)
        Link(state.transitions);
    Link(anyState);
}

// Serves the states' own transitions and those from any state alike. It writes only to the list it
// is given.
void AnimatorController::Link(std::vector<AnimatorTransition>& transitions) const
{
    for (AnimatorTransition& transition : transitions) {
        transition.toIndex = FindState(Strings::NameHash(transition.to));
        if (transition.toIndex < 0)
            throw std::invalid_argument(fmt::format("a transition leads to the unknown state \"{}\"", transition.to));
        // With nothing to test, such a transition to another state would be due in the first step,
        // and its source state would hardly show.
        if (transition.conditions.empty() && !transition.exitTime)
            throw std::invalid_argument(
                fmt::format("a transition to \"{}\" has neither conditions nor an exit time", transition.to));
        for (AnimatorCondition& condition : transition.conditions) {
            // Animator uses this index both for the machine's parameters and for its own values,
            // which Restart fills in the same order.
            condition.parameterIndex = FindParameter(Strings::NameHash(condition.parameter));
            if (condition.parameterIndex < 0)
                throw std::invalid_argument(
                    fmt::format("a condition tests the unknown parameter \"{}\"", condition.parameter));
        }
    }
}

int AnimatorController::FindParameter(int nameHash) const
{
    return IndexOfHash(parameters, nameHash);
}

int AnimatorController::FindState(int nameHash) const
{
    return IndexOfHash(states, nameHash);
}

} // namespace Engine
