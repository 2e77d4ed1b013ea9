#pragma once

#include "engine/assets/Asset.h"

namespace Engine {

class AnimationClip;
class AnimatorController;

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorParameter {
    static void Describe(Type<AnimatorParameter>& type);

    std::string name;
    AnimatorParameterType kind = AnimatorParameterType::Trigger;
    double value = 0; ///< The default.
    int nameHash = 0;
};

struct AnimatorCondition {
    static void Describe(Type<AnimatorCondition>& type);

    bool HoldsFor(double value) const;

    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    int parameterIndex = 0;
};

struct AnimatorTransition {
    static void Describe(Type<AnimatorTransition>& type);

    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime; ///< Passes of the source state that must have played.
    float duration = 0;            ///< Seconds of the cross-fade.
    int toIndex = 0;
};

struct AnimatorState {
    static void Describe(Type<AnimatorState>& type);

    std::string name;
    Ref<AnimationClip> clip; ///< Without one, a pass takes a second.
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
    int nameHash = 0;
};

/// What an animator runs: a state machine and the clips for its states.
class AnimatorControllerBase : public Asset {
public:
    virtual Ref<AnimatorController> Machine() = 0;
    virtual Ref<AnimationClip> ClipFor(const AnimatorState& state) const { return state.clip; }
};

/// A state machine of one layer, which starts in its first state. See docs/animation.md.
class AnimatorController : public AnimatorControllerBase {
public:
    static void Describe(Type<AnimatorController>& type);

    void OnLoaded() override;
    Ref<AnimatorController> Machine() override { return this; }
    /// Both give -1 for an unknown name.
    int FindParameter(int nameHash) const;
    int FindState(int nameHash) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState; ///< Tested before a state's own transitions.

private:
    void Link(std::vector<AnimatorTransition>& transitions) const;
};

} // namespace Engine
