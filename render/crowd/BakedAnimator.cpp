/*
 * Plays a baked state machine by advancing normalised times instead of posing bones. OnEnable
 * flattens the controller into dictionaries by ID, copies its parameters and enters the default
 * state; OnStart looks up the renderer without which OnFrame does nothing. Each frame scans for
 * transitions, then moves the current state, the cross-fade and the next state. AnimationVector
 * turns those times into matrix indices and weights.
 */
#include "render/crowd/BakedAnimator.h"

#include "engine/animation/Animator.h"
#include "render/crowd/BakedAnimationSheet.h"
#include "render/crowd/CrowdRenderer.h"

ENGINE_TYPE(BakedAnimator, Engine::Component);

namespace {

int MatrixIndexOf(const BakedAnimationSheet* sheet, const BakedState& state, float time)
{
    return sheet ? sheet->MatrixIndex(state.motionNameHash, time, state.cycleOffset, state.length, state.loop) : 0;
}

} // namespace

void BakedAnimator::Describe(Engine::Type<BakedAnimator>& type)
{
    using Self = BakedAnimator;
    type.Field("Tag", &Self::Tag)
        .Field("controller", &Self::controller)
        .Field("speed", &Self::speed)
        .Holds(&Self::crowdRenderer, &Self::stateDict, &Self::stateMachineDict, &Self::currentState, &Self::nextState,
               &Self::currentTransition);
}

// Each enabling puts the parameters back to the controller's defaults, so values set earlier are
// lost.
void BakedAnimator::OnEnable()
{
    stateDict.Clear();
    stateMachineDict.Clear();
    runtimeParameters.clear();
    if (!controller)
        return;
    // Integers are held as floats, which are exact up to 16777216 either way.
    for (const BakedControllerParameter& parameter : controller->parameters)
        runtimeParameters.push_back({parameter.name, parameter.nameHash, parameter.type, parameter.defaultBool,
                                     parameter.defaultFloat, static_cast<float>(parameter.defaultInt)});

    const Ref<BakedStateMachine>& root = controller->stateMachine;
    Collect(root);
    // A running transition goes on.
    if (const Ref<BakedState>* first = root ? stateDict.Find(root->defaultStateID) : nullptr) {
        currentState = *first;
        currentStateTime = 0;
    }
}

// Walks the machines depth first, so they must form a tree. Of two states with the same ID, the
// one met later stays.
void BakedAnimator::Collect(const Ref<BakedStateMachine>& machine)
{
    if (!machine)
        return;
    stateMachineDict[machine->ID] = machine;
    for (const Ref<BakedState>& state : machine->states)
        if (state && state->ID != BakedNone)
            stateDict[state->ID] = state;
    for (const Ref<BakedStateMachine>& child : machine->stateMachines)
        Collect(child);
}

void BakedAnimator::OnStart()
{
    crowdRenderer = CrowdRenderer::Find(Tag);
    // The engine's animator is switched off once a crowd renderer is found; without one it is left
    // as it was.
    if (const Ref<Engine::Animator> animator = crowdRenderer ? GetComponent<Engine::Animator>() : nullptr)
        animator->SetEnabled(false);
}

void BakedAnimator::OnFrame()
{
    if (!crowdRenderer)
        return;
    const float seconds = Engine::Time::Delta();
    ScanTransitions();
    if (currentState)
        currentStateTime += Passes(*currentState, seconds);
    if (currentTransition)
        AdvanceTransition(seconds);
    // Comes after AdvanceTransition, so a state that has just become the current one gets none of
    // this frame's time.
    if (nextState)
        nextStateTime += Passes(*nextState, seconds);
}

// The share of the state's length that passes: 0.1 seconds of a 2-second state, at state speed 1
// and animator speed 2, is 0.1. A state of length 0 stands still.
float BakedAnimator::Passes(const BakedState& state, float seconds) const
{
    return state.length == 0 ? 0 : seconds / state.length * state.speed * speed;
}

void BakedAnimator::AdvanceTransition(float seconds)
{
    // Tested before the time grows, so it completes a frame after its time is up.
    if (transitionTime >= currentTransition->duration) {
        currentState = std::exchange(nextState, nullptr);
        currentStateTime = std::exchange(nextStateTime, 0);
        currentTransition = nullptr;
        transitionTime = 0;
    } else if (currentTransition->hasFixedDuration) {
        transitionTime += seconds * speed;
    } else if (currentState && currentState->length != 0) {
        // The duration is a share of the current state's length here: 0.25 of a 2-second state
        // takes half a second at speed 1.
        transitionTime += seconds * (1 / currentState->length * currentState->speed) * speed;
    }
}

// A cross-fade 0.1 into a duration of 0.4 gives the next state weight 0.25 and the current one
// 0.75. If the next state has no clip, the current one keeps its full weight.
Vector4 BakedAnimator::AnimationVector(const BakedAnimationSheet* sheet) const
{
    Vector4 blend = FirstFrame;
    if (currentState)
        blend.x = static_cast<float>(MatrixIndexOf(sheet, *currentState, currentStateTime));
    if (currentTransition && nextState && nextState->motionNameHash != BakedNone) {
        blend.z = static_cast<float>(MatrixIndexOf(sheet, *nextState, nextStateTime));
        // A duration of 0 would divide by zero, so the next state takes the full weight at once.
        blend.w = currentTransition->duration == 0 ? 1 : transitionTime / currentTransition->duration;
        blend.y = 1 - blend.w;
    }
    return blend;
}

// The pointer is into runtimeParameters, which OnEnable refills, so use it at once and do not keep
// it.
BakedAnimator::RuntimeParameter* BakedAnimator::FindParameter(std::string_view name)
{
    const auto found = std::ranges::find(runtimeParameters, name, &RuntimeParameter::name);
    return found == runtimeParameters.end() ? nullptr : &*found;
}

BakedAnimator::RuntimeParameter* BakedAnimator::FindParameter(int nameHash)
{
    const auto found = std::ranges::find(runtimeParameters, nameHash, &RuntimeParameter::nameHash);
    return found == runtimeParameters.end() ? nullptr : &*found;
}

void BakedAnimator::SetBool(std::string_view name, bool value)
{
    if (RuntimeParameter* parameter = FindParameter(name))
        parameter->runtimeBool = value;
}

void BakedAnimator::SetBool(int nameHash, bool value)
{
    if (RuntimeParameter* parameter = FindParameter(nameHash))
        parameter->runtimeBool = value;
}

// Writes runtimeInt even if the parameter is declared as another type; its other values stay as
// they are.
void BakedAnimator::SetInteger(std::string_view name, int value)
{
    if (RuntimeParameter* parameter = FindParameter(name))
        parameter->runtimeInt = static_cast<float>(value);
}

void BakedAnimator::SetInteger(int nameHash, int value)
{
    if (RuntimeParameter* parameter = FindParameter(nameHash))
        parameter->runtimeInt = static_cast<float>(value);
}

void BakedAnimator::SetFloat(std::string_view name, float value)
{
    if (RuntimeParameter* parameter = FindParameter(name))
        parameter->runtimeFloat = value;
}

void BakedAnimator::SetFloat(int nameHash, float value)
{
    if (RuntimeParameter* parameter = FindParameter(nameHash))
        parameter->runtimeFloat = value;
}
