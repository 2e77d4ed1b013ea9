#pragma once

#include "render/crowd/BakedAnimatorController.h"

class BakedAnimationSheet;
class CrowdRenderer;

/// Runs a crowd unit's baked controller on the CPU. It stays idle without a crowd renderer of its tag.
class BakedAnimator : public Engine::Component {
public:
    struct RuntimeParameter {
        std::string name;
        int nameHash = 0;
        Engine::AnimatorParameterType type = Engine::AnimatorParameterType::Float;
        bool runtimeBool = false; ///< Also a trigger's flag.
        float runtimeFloat = 0;
        float runtimeInt = 0;
    };

    /// The animation vector of the first frame of the sheet alone.
    static constexpr Vector4 FirstFrame{0, 1, 0, 0};

    static void Describe(Engine::Type<BakedAnimator>& type);

    // Each acts on the first parameter that matches, whatever its type, and on none if none does.
    void SetTrigger(std::string_view name) { SetBool(name, true); }
    void ResetTrigger(std::string_view name) { SetBool(name, false); }
    void SetBool(std::string_view name, bool value);
    void SetBool(int nameHash, bool value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int nameHash, int value);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int nameHash, float value);

    const std::vector<RuntimeParameter>& RuntimeParameters() const { return runtimeParameters; }
    /// State times are normalised and grow without wrapping.
    float CurrentStateTime() const { return currentStateTime; }
    float NextStateTime() const { return nextStateTime; }
    /// In the unit of the running transition's duration.
    float TransitionTime() const { return transitionTime; }
    const Ref<BakedState>& GetCurrentState() const { return currentState; }
    const Ref<BakedState>& GetNextState() const { return nextState; }
    const Ref<BakedStateTransition>& GetCurrentTransition() const { return currentTransition; }
    /// Starts the cross-fade, and leaves the triggers as they are.
    void ActivateTransition(Ref<BakedState> next, BakedStateTransition& transition);

    /// What the skinning blends: the frame at matrix index x with weight y, and that at z with weight w. The weights
    /// overshoot in a cross-fade's last frame. `sheet` may be null.
    Vector4 AnimationVector(const BakedAnimationSheet* sheet) const;

    std::string Tag;
    Ref<CrowdRenderer> crowdRenderer;
    Ref<BakedAnimatorController> controller;
    float speed = 1;

private:
    /// The machines that one test has entered, innermost first.
    struct EnteredMachine {
        int ID;
        const EnteredMachine* outer;
    };
    enum class Scan { GoOn, Ended };

    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;

    void Collect(const Ref<BakedStateMachine>& machine);
    RuntimeParameter* FindParameter(std::string_view name);
    RuntimeParameter* FindParameter(int nameHash);
    float Passes(const BakedState& state, float seconds) const;
    void AdvanceTransition(float seconds);

    void ScanTransitions();
    void ScanSource();
    void ScanDestination();
    Scan ScanList(const BakedTransitions& transitions);
    bool TryTransition(BakedStateTransition& transition, const EnteredMachine* entered = nullptr);
    bool TryEnterMachine(int machineID, BakedStateTransition& transition, const EnteredMachine* entered);
    bool TryFire(int stateID, BakedStateTransition& transition);
    bool Qualifies(const BakedStateTransition& transition);
    bool Holds(const BakedStateCondition& condition);

    // What every frame reads comes first, to share cache lines.
    Ref<BakedState> currentState;
    float currentStateTime = 0;
    Ref<BakedState> nextState;
    float nextStateTime = 0;
    Ref<BakedStateTransition> currentTransition;
    float transitionTime = 0;
    bool transitionDetermined = false;
    std::vector<RuntimeParameter> runtimeParameters;
    Engine::OrderedMap<int, Ref<BakedStateMachine>> stateMachineDict;
    Engine::OrderedMap<int, Ref<BakedState>> stateDict;
};
