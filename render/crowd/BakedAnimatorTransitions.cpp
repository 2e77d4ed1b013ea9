/*
 * Chooses the next transition of a baked animator and starts it. A scan walks transition lists in
 * the order that the running transition's interruption type gives. Each candidate must first pass
 * its exit time and conditions, and is then followed through machine exits and entries until it
 * reaches a state. The first one to get there is activated at once, and the shared flag
 * `transitionDetermined` keeps the remaining lists of that scan from being tried.
 */
#include "render/crowd/BakedAnimator.h"

using ParameterType = Engine::AnimatorParameterType;

void BakedAnimator::ScanTransitions()
{
    transitionDetermined = false;
    // With no transition running, the scan is the one for `Source`.
    switch (currentTransition ? currentTransition->interruptionType : BakedInterruptionType::Source) {
    case BakedInterruptionType::None: break;
    case BakedInterruptionType::Source: ScanSource(); break;
    case BakedInterruptionType::Destination: ScanDestination(); break;
    case BakedInterruptionType::SourceThenDestination:
        // If this fires, `nextState` is already the new destination when the second scan reads it.
        // Only the check of `transitionDetermined` in `ScanList` keeps that state's transitions
        // from firing in the same scan.
        ScanSource();
        ScanDestination();
        break;
    case BakedInterruptionType::DestinationThenSource:
        ScanDestination();
        ScanSource();
        break;
    }
}

void BakedAnimator::ScanSource()
{
    if (!currentState)
        return;
    // Any-state transitions take precedence over the current state's own.
    for (const auto& [id, machine] : stateMachineDict)
        if (ScanList(machine->anyStateTransitions) == Scan::Ended)
            break;
    ScanList(currentState->transitions);
}

void BakedAnimator::ScanDestination()
{
    if (nextState)
        ScanList(nextState->transitions);
}

BakedAnimator::Scan BakedAnimator::ScanList(const BakedTransitions& transitions)
{
    if (transitionDetermined)
        return Scan::Ended;
    // In an ordered list only what stands before the running transition may interrupt it: if that
    // is entry 2, just entries 0 and 1 are tried.
    const bool isOrdered = currentTransition && currentTransition->orderedInterrupution;
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        // A running transition that stands first ends nothing, and may even restart itself.
        if (isOrdered && i > 0 && transitions[i] == currentTransition)
            return Scan::Ended;
        if (transitions[i] && TryTransition(*transitions[i]))
            return Scan::Ended;
    }
    return Scan::GoOn;
}

bool BakedAnimator::TryTransition(BakedStateTransition& transition, const EnteredMachine* entered)
{
    if (!Qualifies(transition))
        return false;
    // An exit leads into the parent of the machine it leaves, by the same way as any other entry.
    // A machine whose parent is `BakedNone` has nowhere to exit to, so the candidate fails.
    if (transition.isExit) {
        const Ref<BakedStateMachine>* left = stateMachineDict.Find(transition.sourceStateMachineID);
        return left && TryEnterMachine((*left)->parentStateMachineID, transition, entered);
    }
    if (transition.destinationStateMachineID != BakedNone)
        return TryEnterMachine(transition.destinationStateMachineID, transition, entered);
    return TryFire(transition.destinationStateID, transition);
}

bool BakedAnimator::TryEnterMachine(int machineID, BakedStateTransition& transition, const EnteredMachine* entered)
{
    const Ref<BakedStateMachine>* machine = stateMachineDict.Find(machineID);
    if (machineID == BakedNone || !machine)
        return false;
    // Entry transitions that lead in a circle.
    for (const EnteredMachine* outer = entered; outer; outer = outer->outer)
        if (outer->ID == machineID)
            return false;

    // Each nested entry links to the one around it, on the stack. If machine 1 leads into 2 and an
    // entry of 2 leads back to 1, that entry is refused and 2 goes on to its other entries, then
    // to its default state.
    const EnteredMachine here{machineID, entered};
    for (const Ref<BakedStateTransition>& entry : (*machine)->entryTransitions)
        if (entry && TryTransition(*entry, &here))
            return true;
    return TryFire((*machine)->defaultStateID, transition);
}

bool BakedAnimator::TryFire(int stateID, BakedStateTransition& transition)
{
    // An unknown state makes the candidate fail, and the search goes on with the next one.
    const Ref<BakedState>* destination = stateDict.Find(stateID);
    if (!destination)
        return false;
    ActivateTransition(*destination, transition);
    // Triggers are used up only now that the destination is known, so a candidate that leads
    // nowhere leaves them set for others.
    for (const BakedStateCondition& condition : transition.conditions) {
        RuntimeParameter* parameter = FindParameter(condition.parameterHash);
        if (parameter && parameter->type == ParameterType::Trigger)
            parameter->runtimeBool = false;
    }
    return true;
}

// Replaces a running transition outright: the time starts again at 0, and `currentState` stays as
// it was.
void BakedAnimator::ActivateTransition(Ref<BakedState> next, BakedStateTransition& transition)
{
    nextState = std::move(next);
    nextStateTime = transition.offset;
    transitionTime = 0;
    currentTransition = transition;
    transitionDetermined = true;
}

bool BakedAnimator::Qualifies(const BakedStateTransition& transition)
{
    // The exit time is the source state's, whichever list the transition is in.
    if (transition.hasExitTime ? currentStateTime < transition.exitTime : transition.conditions.empty())
        return false;
    return std::ranges::all_of(transition.conditions, [this](const auto& condition) { return Holds(condition); });
}

bool BakedAnimator::Holds(const BakedStateCondition& condition)
{
    const RuntimeParameter* parameter = FindParameter(condition.parameterHash);
    // An unknown parameter fails every mode, `IfNot` included.
    if (!parameter)
        return false;
    const bool isInt = parameter->type == ParameterType::Int;
    const bool isNumber = isInt || parameter->type == ParameterType::Float;
    // Integers are compared as floats, which is exact up to 16777216 in size; beyond that,
    // neighbouring values can compare equal.
    const float number = isInt ? parameter->runtimeInt : parameter->runtimeFloat;
    switch (condition.mode) {
    case BakedConditionMode::If: return parameter->runtimeBool;
    case BakedConditionMode::IfNot: return !parameter->runtimeBool;
    case BakedConditionMode::Greater: return isNumber && number > condition.threshold;
    case BakedConditionMode::Less: return isNumber && number < condition.threshold;
    case BakedConditionMode::Equals: return isInt && number == condition.threshold;
    case BakedConditionMode::NotEqual: return isInt && number != condition.threshold;
    }
    return false;
}
