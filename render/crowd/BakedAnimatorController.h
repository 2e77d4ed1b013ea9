#pragma once

#include "engine/Engine.h"
#include "engine/animation/AnimatorController.h"

/// In place of the ID of a state or a state machine, or of a clip's hash.
inline constexpr int BakedNone = -1;

enum class BakedConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
/// Whose transitions may replace a running one.
enum class BakedInterruptionType { None, Source, Destination, SourceThenDestination, DestinationThenSource };

struct BakedControllerParameter {
    static void Describe(Engine::Type<BakedControllerParameter>& type);

    std::string name;
    int nameHash = 0; ///< Every hash here is Engine::Strings::NameHash.
    Engine::AnimatorParameterType type = Engine::AnimatorParameterType::Float;
    bool defaultBool = false;
    float defaultFloat = 0;
    int defaultInt = 0;
};

struct BakedStateCondition {
    static void Describe(Engine::Type<BakedStateCondition>& type);

    BakedConditionMode mode = BakedConditionMode::If;
    std::string parameter;
    float threshold = 0;
    int parameterHash = 0; ///< This is what is matched.
};

class BakedStateTransition : public Engine::Object {
public:
    static void Describe(Engine::Type<BakedStateTransition>& type);

    bool isExit = false;
    int sourceStateMachineID = BakedNone;
    int sourceStateID = BakedNone;
    int destinationStateMachineID = BakedNone;
    int destinationStateID = BakedNone;
    std::vector<BakedStateCondition> conditions;
    float duration = 0; ///< Seconds when hasFixedDuration, else a share of the source state's length.
    float offset = 0;   ///< The normalised time at which the destination starts.
    BakedInterruptionType interruptionType = BakedInterruptionType::None;
    bool orderedInterrupution = false;
    float exitTime = 0;
    bool hasExitTime = false;
    bool hasFixedDuration = false;
};

/// In priority order.
using BakedTransitions = std::vector<Ref<BakedStateTransition>>;

class BakedState : public Engine::Object {
public:
    static void Describe(Engine::Type<BakedState>& type);

    std::string name;
    int nameHash = 0;
    int ID = 0;
    int parentStateMachineID = 0;
    BakedTransitions transitions;
    float cycleOffset = 0;
    float speed = 0;
    float length = 1; ///< Seconds.
    bool loop = true;
    std::string motionName;
    int motionNameHash = BakedNone;
};

class BakedStateMachine : public Engine::Object {
public:
    static void Describe(Engine::Type<BakedStateMachine>& type);

    std::string name;
    int ID = 0;
    int parentStateMachineID = BakedNone;
    BakedTransitions anyStateTransitions;
    int defaultStateID = BakedNone;
    std::vector<Ref<BakedStateMachine>> stateMachines;
    std::vector<Ref<BakedState>> states;
    BakedTransitions entryTransitions;
};

/// The state machine that a BakedAnimator runs. Shared and never changed.
class BakedAnimatorController : public Engine::Asset {
public:
    static void Describe(Engine::Type<BakedAnimatorController>& type);

    std::vector<BakedControllerParameter> parameters;
    Ref<BakedStateMachine> stateMachine;
};
