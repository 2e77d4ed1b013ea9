/*
 * Registers the controller's enums, types and fields with the engine by name. The controller holds
 * its parameters and a root machine, machines hold states and child machines, and states hold
 * their transitions. Transitions name their ends by ID rather than by reference, which is why
 * BakedAnimator builds dictionaries by ID before it runs. The field names are separate strings, so
 * renaming a member does not rename its field.
 */
#include "render/crowd/BakedAnimatorController.h"

// The place in this list is not the value: Equals is fifth here but has the value 6, as the enum
// skips 5.
ENGINE_ENUM(BakedConditionMode, If, IfNot, Greater, Less, Equals, NotEqual);
ENGINE_ENUM(BakedInterruptionType, None, Source, Destination, SourceThenDestination, DestinationThenSource);
ENGINE_TYPE(BakedControllerParameter);
ENGINE_TYPE(BakedStateCondition);
ENGINE_TYPE(BakedStateTransition);
ENGINE_TYPE(BakedState);
ENGINE_TYPE(BakedStateMachine);
ENGINE_TYPE(BakedAnimatorController, Engine::Asset);

// A parameter carries a default for each kind of value, and BakedAnimator copies them side by side
// whatever its type.
void BakedControllerParameter::Describe(Engine::Type<BakedControllerParameter>& type)
{
    using Self = BakedControllerParameter;
    type.Field("name", &Self::name)
        .Field("nameHash", &Self::nameHash)
        .Field("type", &Self::type)
        .Field("defaultBool", &Self::defaultBool)
        .Field("defaultFloat", &Self::defaultFloat)
        .Field("defaultInt", &Self::defaultInt);
}

void BakedStateCondition::Describe(Engine::Type<BakedStateCondition>& type)
{
    using Self = BakedStateCondition;
    type.Field("mode", &Self::mode)
        .Field("parameter", &Self::parameter)
        .Field("threshold", &Self::threshold)
        .Field("parameterHash", &Self::parameterHash);
}

// The duration depends on hasFixedDuration: 0.25 is a quarter of a second with it, but half a
// second for a 2-second source state without it.
void BakedStateTransition::Describe(Engine::Type<BakedStateTransition>& type)
{
    using Self = BakedStateTransition;
    type.Field("isExit", &Self::isExit)
        .Field("sourceStateMachineID", &Self::sourceStateMachineID)
        .Field("sourceStateID", &Self::sourceStateID)
        .Field("destinationStateMachineID", &Self::destinationStateMachineID)
        .Field("destinationStateID", &Self::destinationStateID)
        .Field("conditions", &Self::conditions)
        .Field("duration", &Self::duration)
        .Field("offset", &Self::offset)
        .Field("interruptionType", &Self::interruptionType)
        .Field("orderedInterrupution", &Self::orderedInterrupution)
        .Field("exitTime", &Self::exitTime)
        .Field("hasExitTime", &Self::hasExitTime)
        .Field("hasFixedDuration", &Self::hasFixedDuration);
}

// BakedAnimator finds the clip by motionNameHash, not motionName, so the two must be changed
// together. The speed multiplies the state's time, so a state left at the default of 0 does not
// move.
void BakedState::Describe(Engine::Type<BakedState>& type)
{
    using Self = BakedState;
    type.Field("name", &Self::name)
        .Field("nameHash", &Self::nameHash)
        .Field("ID", &Self::ID)
        .Field("parentStateMachineID", &Self::parentStateMachineID)
        .Field("transitions", &Self::transitions)
        .Field("cycleOffset", &Self::cycleOffset)
        .Field("speed", &Self::speed)
        .Field("length", &Self::length)
        .Field("loop", &Self::loop)
        .Field("motionName", &Self::motionName)
        .Field("motionNameHash", &Self::motionNameHash);
}

// BakedAnimator starts in the root machine's defaultStateID, which may belong to a state in a
// nested machine. BakedNone matches no state, as states with that ID are not collected.
void BakedStateMachine::Describe(Engine::Type<BakedStateMachine>& type)
{
    using Self = BakedStateMachine;
    type.Field("name", &Self::name)
        .Field("ID", &Self::ID)
        .Field("parentStateMachineID", &Self::parentStateMachineID)
        .Field("anyStateTransitions", &Self::anyStateTransitions)
        .Field("defaultStateID", &Self::defaultStateID)
        .Field("stateMachines", &Self::stateMachines)
        .Field("states", &Self::states)
        .Field("entryTransitions", &Self::entryTransitions);
}

// Animators can share a controller because the setters write to each animator's own copy of the
// parameters.
void BakedAnimatorController::Describe(Engine::Type<BakedAnimatorController>& type)
{
    using Self = BakedAnimatorController;
    type.Field("parameters", &Self::parameters).Field("stateMachine", &Self::stateMachine);
}
