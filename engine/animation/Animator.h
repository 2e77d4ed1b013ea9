#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Pose.h"
#include "engine/core/Strings.h"

namespace Engine {

template <class T>
class Roster;

/// What an animator skips while no camera looks at the renderers below it: nothing, posing, or everything.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };
enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

struct AnimatorStateInfo {
    static void Describe(Type<AnimatorStateInfo>& type);

    bool IsName(std::string_view name) const { return shortNameHash == Strings::NameHash(name); }

    int shortNameHash = 0;
    float normalizedTime = 0; ///< In passes; it grows without wrapping.
    float length = 0;
    bool loop = false;
};

/// Runs a controller's state machine and poses the objects below it. Parameters and states are known by name or by
/// Strings::NameHash; unknown parameters are ignored and read as 0.
///
/// Deactivating the object resets the state and the parameters, but they stay readable until the next change or
/// activation. Disabling the component only holds it.
class Animator : public Component {
public:
    static void Describe(Type<Animator>& type);

    Ref<AnimatorControllerBase> Controller() const { return _controller; }
    /// Starts afresh, unless the new controller has the same state machine.
    void SetController(Ref<AnimatorControllerBase> controller);
    /// The controller's, with their default values.
    std::span<const AnimatorParameter> Parameters() const;

    void SetFloat(int nameHash, float value) { SetParameter(nameHash, value); }
    void SetInteger(int nameHash, int value) { SetParameter(nameHash, value); }
    void SetBool(int nameHash, bool value) { SetParameter(nameHash, value); }
    /// It stays set until a transition consumes it.
    void SetTrigger(int nameHash) { SetBool(nameHash, true); }
    void ResetTrigger(int nameHash) { SetBool(nameHash, false); }
    float GetFloat(int nameHash) const { return static_cast<float>(GetParameter(nameHash)); }
    int GetInteger(int nameHash) const { return Math::ToInt(GetParameter(nameHash)); }
    bool GetBool(int nameHash) const { return GetParameter(nameHash) != 0; }

    void SetFloat(std::string_view name, float value) { SetFloat(Strings::NameHash(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(Strings::NameHash(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(Strings::NameHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(Strings::NameHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(Strings::NameHash(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(Strings::NameHash(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(Strings::NameHash(name)); }
    bool GetBool(std::string_view name) const { return GetBool(Strings::NameHash(name)); }

    /// Enters the state at once. An unknown one is a warning.
    void Play(std::string_view stateName, float normalizedTime = 0);
    void Play(int stateHash, float normalizedTime = 0);
    /// During a cross-fade, the state that is being left.
    AnimatorStateInfo CurrentState() const;
    bool IsInTransition() const { return _next.state >= 0; }
    /// Tests the transitions, lets time pass, poses and sends events. The engine calls it once a frame.
    void Advance(float seconds);

    float Speed() const { return _speed; }
    /// A value that is not finite is ignored.
    void SetSpeed(float speed);

    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

private:
    friend class Roster<Animator>;

    struct Playhead {
        int state = -1;
        double passes = 0;
    };
    /// The part of a clip that one step has played.
    struct Stretch {
        Ref<AnimationClip> clip;
        double from = 0, to = 0;
    };

    void OnEnable() override;
    void OnDisable() override;

    void Restart();
    void RestartIfDeactivated();
    bool Enter(int stateHash, float normalizedTime);
    void SetParameter(int nameHash, double value);
    double GetParameter(int nameHash) const;
    bool IsRunnable() const { return _controller && _machine && _current.state >= 0; }
    Ref<AnimationClip> ClipAt(const Playhead& playhead) const;
    bool TakeTransition(const std::vector<AnimatorTransition>& transitions);
    bool IsDue(const AnimatorTransition& transition) const;
    void FinishFade();
    Stretch Move(Playhead& playhead, float seconds) const;
    void ShowPose();
    bool IsCulled();

    Ref<AnimatorControllerBase> _controller;
    Ref<AnimatorController> _machine;
    std::vector<double> _values; ///< By parameter.
    Playhead _current;
    Playhead _next;
    float _fadeTime = 0;
    float _fadeDuration = 0;
    float _speed = 1;
    Pose _pose;
    std::optional<float> _reach; ///< How far its renderers extend from it; measured when culling first needs it.
    bool _deactivated = false;
    bool _inRoster = false;
};

} // namespace Engine
