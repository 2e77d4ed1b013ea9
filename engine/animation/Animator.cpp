/*
 * Plays a controller's state machine and poses the objects below the animator. Two frame systems
 * go over the animators that have joined the roster and hand Advance the time that fits their
 * update mode. Advance takes at most one transition, moves the playheads of the current and the
 * next state, blends their poses, and sends events last, because those may call back into the
 * animator. Restart sets _machine, _values and _current together, and the other methods index one
 * by the other. After a deactivation the restart stays pending until the object is enabled or a
 * parameter or state is set.
 */
#include "engine/animation/Animator.h"

#include "engine/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/pipeline/Frustum.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"

#include <fmt/format.h>

namespace Engine {

ENGINE_ENUM(AnimatorCullingMode, AlwaysAnimate, CullUpdateTransforms, CullCompletely);
ENGINE_ENUM(AnimatorUpdateMode, Normal, AnimatePhysics, UnscaledTime);
ENGINE_TYPE(AnimatorStateInfo);
ENGINE_TYPE(Animator, Component);

namespace {

Roster<Animator> animators;

// Leaves out the animators that AdvanceWithPhysics moves; otherwise their time would pass twice.
void AdvanceWithFrame()
{
    animators.ForEach([](Animator& animator) {
        if (animator.updateMode == AnimatorUpdateMode::UnscaledTime)
            animator.Advance(Time::UnscaledDelta());
        else if (animator.updateMode != AnimatorUpdateMode::AnimatePhysics)
            animator.Advance(Time::Delta());
    });
}

void AdvanceWithPhysics()
{
    animators.ForEach([](Animator& animator) {
        if (animator.updateMode == AnimatorUpdateMode::AnimatePhysics)
            animator.Advance(Time::PhysicsStep);
    });
}

constexpr int BeforeTheSolver = -100;
const FrameSystem frameSystem(Phase::Animation, AdvanceWithFrame);
const FrameSystem physicsSystem(Phase::PhysicsStep, AdvanceWithPhysics, BeforeTheSolver);
const ResetHook reset([] { animators.Clear(); });

/// Describes a parameter's members once by name and once by hash.
template <class Key>
void DescribeParameters(Type<Animator>& type)
{
    type.Method("SetFloat", Overload<Key, float>(&Animator::SetFloat))
        .Method("SetInteger", Overload<Key, int>(&Animator::SetInteger))
        .Method("SetBool", Overload<Key, bool>(&Animator::SetBool))
        .Method("SetTrigger", Overload<Key>(&Animator::SetTrigger))
        .Method("ResetTrigger", Overload<Key>(&Animator::ResetTrigger))
        .Method("GetFloat", Overload<Key>(&Animator::GetFloat))
        .Method("GetInteger", Overload<Key>(&Animator::GetInteger))
        .Method("GetBool", Overload<Key>(&Animator::GetBool))
        .Method("Play", Overload<Key, float>(&Animator::Play), Defaults(0.0f));
}

// Radius of a sphere around the root that holds the bounds of the renderers: a box 3 away whose
// extents have a length of 2 reaches 5. Inactive renderers count too, because the result is kept
// and they may be shown later. Without renderers it is 0, which IsCulled takes as a reason not to
// cull.
float ReachOfRenderers(const Transform& root)
{
    float reach = 0;
    for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        const Bounds bounds = renderer->WorldBounds();
        reach = std::max(reach, Vector3::Distance(bounds.center, root.Position()) + bounds.extents.Magnitude());
    }
    return reach;
}

} // namespace

void AnimatorStateInfo::Describe(Type<AnimatorStateInfo>& type)
{
    type.Field("shortNameHash", &AnimatorStateInfo::shortNameHash)
        .Field("normalizedTime", &AnimatorStateInfo::normalizedTime)
        .Field("length", &AnimatorStateInfo::length)
        .Field("loop", &AnimatorStateInfo::loop);
}

void Animator::Describe(Type<Animator>& type)
{
    type.Order(EngineOrder)
        .Property("controller", &Animator::Controller, &Animator::SetController, ScriptAndTemplate)
        .Property("speed", &Animator::Speed, &Animator::SetSpeed, ScriptAndTemplate)
        .Field("cullingMode", &Animator::cullingMode)
        .Field("updateMode", &Animator::updateMode)
        .Property("currentState", &Animator::CurrentState)
        .Method("IsInState",
                [](const Animator& self, std::string_view name) { return self.CurrentState().IsName(name); })
        .Method("IsInTransition", &Animator::IsInTransition)
        .StaticMethod("StringToHash", &Strings::NameHash)
        .Holds(&Animator::_controller, &Animator::_machine, &Animator::_pose);
    DescribeParameters<int>(type);
    DescribeParameters<std::string_view>(type);
}

void Animator::OnEnable()
{
    RestartIfDeactivated();
    animators.Join(*this);
}

void Animator::OnDisable()
{
    // Tells the two ways of being disabled apart: when only the component is switched off, the
    // object is still active and the state is held. The restart is only noted here, so that the
    // old values can still be read.
    _deactivated = !Owner().ActiveInHierarchy();
}

void Animator::SetController(Ref<AnimatorControllerBase> controller)
{
    _controller = std::move(controller);
    // The state, the parameters and a running fade survive. ClipAt asks the controller each time,
    // so clips that the new one gives for the same states show from the next step on.
    if (_controller && _machine && _controller->Machine() == _machine)
        return;
    Restart();
}

std::span<const AnimatorParameter> Animator::Parameters() const
{
    return _machine ? _machine->parameters : std::span<const AnimatorParameter>();
}

void Animator::SetSpeed(float speed)
{
    if (std::isfinite(speed))
        _speed = speed;
}

void Animator::Restart()
{
    _deactivated = false;
    // Must be set before the loop below, as Parameters() reads it.
    _machine = _controller ? _controller->Machine() : nullptr;
    _values.clear();
    for (const AnimatorParameter& parameter : Parameters())
        _values.push_back(parameter.value);
    // -1 stands for no state and makes IsRunnable false, so an animator without a controller or
    // with an empty machine does nothing in Advance.
    _current = {_machine && !_machine->states.empty() ? 0 : -1};
    _next = {};
}

void Animator::RestartIfDeactivated()
{
    if (_deactivated)
        Restart();
}

// Values of all kinds are kept as double, in the order of the machine's parameters.
void Animator::SetParameter(int nameHash, double value)
{
    // Has to come before the write, or the pending restart would later put the default value back.
    RestartIfDeactivated();
    if (const int index = _machine ? _machine->FindParameter(nameHash) : -1; index >= 0)
        _values[index] = value;
}

// Does not apply a pending restart, so it still gives the values from before the deactivation.
double Animator::GetParameter(int nameHash) const
{
    const int index = _machine ? _machine->FindParameter(nameHash) : -1;
    return index < 0 ? 0 : _values[index];
}

void Animator::Play(std::string_view stateName, float normalizedTime)
{
    if (!Enter(Strings::NameHash(stateName), normalizedTime))
        Log::Warning(fmt::format("The animator of \"{}\" has no state \"{}\"", Owner().Path(), stateName));
}

void Animator::Play(int stateHash, float normalizedTime)
{
    if (!Enter(stateHash, normalizedTime))
        Log::Warning(fmt::format("The animator of \"{}\" has no state with the hash {}", Owner().Path(), stateHash));
}

bool Animator::Enter(int stateHash, float normalizedTime)
{
    RestartIfDeactivated();
    const int state = _machine ? _machine->FindState(stateHash) : -1;
    if (state < 0)
        return false;
    // A start that is not finite would stick, since every later step adds to it.
    _current = {state, std::isfinite(normalizedTime) ? normalizedTime : 0};
    // Drops a running cross-fade, so the new state shows with its full weight at once.
    _next = {};
    return true;
}

AnimatorStateInfo Animator::CurrentState() const
{
    if (!IsRunnable())
        return {};
    const Ref<AnimationClip> clip = ClipAt(_current);
    return {_machine->states[_current.state].nameHash, static_cast<float>(_current.passes), clip ? clip->length : 1,
            clip && clip->loop};
}

// Goes through the controller and not straight to the state's clip, so that an override of ClipFor
// takes effect. An idle playhead gives null, which lets callers pass _next without a test.
Ref<AnimationClip> Animator::ClipAt(const Playhead& playhead) const
{
    return playhead.state < 0 ? nullptr : _controller->ClipFor(_machine->states[playhead.state]);
}

void Animator::Advance(float seconds)
{
    if (!IsRunnable())
        return;
    // Tested once for both modes. CullCompletely stops here, so transitions, fades and time stand
    // still; CullUpdateTransforms goes on and leaves out only the pose, so its events are still
    // sent.
    const bool culled = IsCulled();
    if (culled && cullingMode == AnimatorCullingMode::CullCompletely)
        return;

    // Transitions from any state go first and can also interrupt a cross-fade. A state's own are
    // tested only when no fade is running, including one that has just begun.
    if (!TakeTransition(_machine->anyState) && !IsInTransition())
        TakeTransition(_machine->states[_current.state].transitions);

    seconds *= _speed;
    // The absolute value lets a fade come to its end when the animator plays backwards. At speed 0
    // a fade stands still.
    _fadeTime += std::abs(seconds);
    // A transition with a duration of 0 ends here in the step that took it, before ShowPose would
    // divide by that duration.
    if (IsInTransition() && _fadeTime >= _fadeDuration)
        FinishFade();
    // Both playheads move before the first callback. The stretches are copies, so an event that
    // plays another state does not change which events of this step are still to be sent.
    const Stretch played[] = {Move(_current, seconds), Move(_next, seconds)};

    // From here on, callbacks may change anything.
    if (!culled)
        ShowPose();
    for (const Stretch& stretch : played)
        if (stretch.clip)
            stretch.clip->SendEvents(Owner(), stretch.from, stretch.to);
}

// The first due transition in the list wins, so their order is their priority.
bool Animator::TakeTransition(const std::vector<AnimatorTransition>& transitions)
{
    const auto due = std::ranges::find_if(transitions, [this](const auto& transition) { return IsDue(transition); });
    if (due == transitions.end())
        return false;

    // Only the triggers of the transition that is taken are used up; one that was tested in vain
    // stays set for later steps.
    for (const AnimatorCondition& condition : due->conditions)
        if (_machine->parameters[condition.parameterIndex].kind == AnimatorParameterType::Trigger)
            _values[condition.parameterIndex] = 0;
    // A cross-fade that is cut short goes on from the state that weighs more.
    if (IsInTransition() && _fadeTime * 2 >= _fadeDuration)
        FinishFade();
    // The new state starts at pass 0. When a fade of 0.4 seconds is cut short at 0.3, its target
    // has just become _current; at 0.1 the target is dropped here and the old state remains.
    _next = {due->toIndex};
    _fadeTime = 0;
    _fadeDuration = due->duration;
    return true;
}

bool Animator::IsDue(const AnimatorTransition& transition) const
{
    // Passes are not wrapped, so an exit time of 1.5 on a looping clip waits for one and a half
    // runs.
    if (transition.exitTime && _current.passes < *transition.exitTime)
        return false;
    bool hasTrigger = false;
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!condition.HoldsFor(_values[condition.parameterIndex]))
            return false;
        hasTrigger |= _machine->parameters[condition.parameterIndex].kind == AnimatorParameterType::Trigger;
    }
    // Conditions that stay true would otherwise hold their state at its first frame.
    const bool reenters = transition.toIndex == (IsInTransition() ? _next : _current).state;
    // Entering the same state again needs something that will not hold in the next step as well. A
    // trigger is used up when the transition is taken. An exit time has to be reached anew once
    // the passes restart, but during a fade _current is still past it, so it does not count then.
    return !reenters || hasTrigger || (transition.exitTime && !IsInTransition());
}

void Animator::FinishFade()
{
    // The new state keeps the passes it has played during the fade, so its motion goes on without
    // a jump.
    _current = std::exchange(_next, {});
}

Animator::Stretch Animator::Move(Playhead& playhead, float seconds) const
{
    if (playhead.state < 0)
        return {};
    const Ref<AnimationClip> clip = ClipAt(playhead);
    const double from = playhead.passes;
    const double step =
        static_cast<double>(seconds) * _machine->states[playhead.state].speed / (clip ? clip->length : 1);
    // One infinite or undefined step would spoil the position for good, so the playhead stays
    // where it is.
    if (std::isfinite(step))
        playhead.passes += step;
    return {clip, from, playhead.passes};
}

void Animator::ShowPose()
{
    // The weights add up to 1: after 0.3 of 0.4 seconds the old state counts 0.25 and the new one
    // 0.75. Advance has ended any fade that reached its duration, so the divisor is above 0 here.
    const float fade = IsInTransition() ? _fadeTime / _fadeDuration : 0;
    if (const Ref<AnimationClip> clip = ClipAt(_current))
        _pose.Add(GetTransform(), *clip, _current.passes, 1 - fade);
    if (const Ref<AnimationClip> clip = ClipAt(_next))
        _pose.Add(GetTransform(), *clip, _next.passes, fade);
    _pose.Apply(Pose::Leftovers::Restore);
}

bool Animator::IsCulled()
{
    if (cullingMode == AnimatorCullingMode::AlwaysAnimate)
        return false;
    // Measured at the first need and kept, as searching all renderers below in every step would be
    // costly.
    if (!_reach)
        _reach = ReachOfRenderers(GetTransform());
    const Bounds bounds{GetTransform().Position(), Vector3::One * *_reach};
    // An animator with no reach is never culled, since there is nothing to look for. With a reach
    // but no camera, none_of holds and it is culled.
    return *_reach > 0 && std::ranges::none_of(Camera::All(), [&](const Ref<Camera>& camera) {
        return Frustum(camera->ProjectionMatrix() * camera->WorldToCameraMatrix()).Touches(bounds);
    });
}

} // namespace Engine
