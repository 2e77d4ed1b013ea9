/*
 * Plays one clip at a time from a list, without a state machine or cross-fades. A frame system
 * calls Advance on the components that have joined the roster; it moves the time of the playing
 * entry, poses the object and then sends the events. _playing is an index into _states, so the
 * list may only be replaced after a stop.
 */
#include "engine/animation/ClipListAnimation.h"

#include "engine/Engine.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"

#include <fmt/format.h>

namespace Engine {

ENGINE_TYPE(ClipListAnimation, Component);

namespace {

Roster<ClipListAnimation> animations;

void AdvanceAll()
{
    animations.ForEach([](ClipListAnimation& animation) { animation.Advance(Time::Delta()); });
}

constexpr int AfterAnimators = 1;
const FrameSystem frameSystem(Phase::Animation, AdvanceAll, AfterAnimators);
const ResetHook reset([] { animations.Clear(); });

} // namespace

void ClipListAnimation::Describe(Type<ClipListAnimation>& type)
{
    using Self = ClipListAnimation;
    type.Order(EngineOrder)
        .Property("clips", &Self::Clips, &Self::SetClips, TemplateOnly)
        .Field("playOnEnable", &Self::playOnEnable)
        .Property("isPlaying", &Self::IsPlaying)
        .Method("Play", Overload<>(&Self::Play))
        .Method("Play", Overload<std::string_view>(&Self::Play))
        .Method("Stop", &Self::Stop)
        .Holds(&Self::_states, &Self::_pose);
}

void ClipListAnimation::OnEnable()
{
    animations.Join(*this);
    if (playOnEnable)
        Play();
}

std::vector<Ref<AnimationClip>> ClipListAnimation::Clips() const
{
    std::vector<Ref<AnimationClip>> clips;
    for (const State& state : _states)
        clips.push_back(state.clip);
    return clips;
}

void ClipListAnimation::SetClips(const std::vector<Ref<AnimationClip>>& clips)
{
    // Comes first, as the playing index may not exist in the new list.
    Stop();
    _states.clear();
    for (const Ref<AnimationClip>& clip : clips)
        _states.push_back({clip});
}

bool ClipListAnimation::Play()
{
    return !_states.empty() && PlayAt(0);
}

bool ClipListAnimation::Play(std::string_view clipName)
{
    // In any case, as assets are named.
    const std::string wanted = Strings::ToLower(clipName);
    // Empty entries are passed over, and of several clips with the same name the first one plays.
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].clip && Strings::ToLower(_states[i].clip->name) == wanted)
            return PlayAt(static_cast<int>(i));
    Log::Warning(fmt::format("The clip list of \"{}\" has no clip \"{}\"", Owner().Path(), clipName));
    return false;
}

bool ClipListAnimation::PlayAt(int index)
{
    if (!_states[index].clip)
        return false;
    // Asking for the clip that is already playing lets it go on; any other starts from the
    // beginning.
    if (std::exchange(_playing, index) != index)
        _states[index].normalizedTime = 0;
    return true;
}

void ClipListAnimation::Advance(float seconds)
{
    if (!IsPlaying())
        return;
    State& state = _states[_playing];
    // A copy, because an event may replace the list while the clip is still sending. For the same
    // reason state is not used after SendEvents.
    const Ref<AnimationClip> clip = state.clip;
    if (!clip)
        return Stop();

    const float from = state.normalizedTime;
    const float to = from + seconds * state.speed / clip->length;
    // Only the stored time is wrapped. A looping step from 0.9 to 1.2 stores 0.2, but the events
    // get 0.9 and 1.2 and so include those on both sides of the seam.
    state.normalizedTime = clip->loop ? to - std::floor(to) : Math::Clamp01(to);
    // Stopping before the events go out lets an event start another clip without having it stopped
    // again. The final pose is still applied below.
    if (!clip->loop && (state.speed > 0 ? to >= 1 : to < 0))
        Stop();

    _pose.Add(GetTransform(), *clip, to, 1);
    _pose.Apply(Pose::Leftovers::Keep);
    clip->SendEvents(Owner(), from, to);
}

} // namespace Engine
