/*
 * Turns loaded clip data into sampled values and timed method calls. OnLoaded has to run first: it
 * gathers the tracks, prepares each one, sorts the events and settles a length that later code
 * divides by. From then on a track's Sample reads the flat copies that Prepare made, not the keys
 * as loaded. Positions in a clip are counted in passes, where 1 is one run through it; SecondsAt
 * turns them into seconds, and SendEvents finds the events between two of them.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/Engine.h"
#include "engine/animation/GltfAnimation.h"

#include <fmt/format.h>

namespace Engine {

ENGINE_TYPE(AnimationTrack);
ENGINE_TYPE(AnimationEvent);
ENGINE_TYPE(AnimationClip, Asset);
ENGINE_ENUM(Interpolation, Linear, Step, Smooth);

namespace {

/// A step that spans more passes of a looping clip sends the events of the last ones only.
constexpr int MostPassesInAStep = 16;

} // namespace

void AnimationTrack::Describe(Type<AnimationTrack>& type)
{
    type.Field("path", &AnimationTrack::path)
        .Field("component", &AnimationTrack::component)
        .Field("property", &AnimationTrack::property)
        .Field("keys", &AnimationTrack::keys)
        .Field("interpolation", &AnimationTrack::interpolation);
}

void AnimationTrack::Prepare()
{
    Resolve();
    if (keys.empty())
        throw std::invalid_argument("it has no keys");
    // The first key decides the form of the whole track: four numbers are a time and three angles.
    // A key of another size further down then fails the size check, so the two forms cannot be
    // mixed.
    _isEuler = kind == Kind::Rotation && keys.front().size() == 4;
    const std::size_t width = _isEuler ? 3 : Width();

    _times.clear();
    _values.clear();
    for (const std::vector<float>& key : keys) {
        if (key.size() != width + 1)
            throw std::invalid_argument(fmt::format("each key must be a time and {} more number(s)", width));
        // Sample searches the times by bisection, so they must be finite and in order. Equal times
        // pass and make a jump: with keys at 0, 1, 1 and 2, the second key at 1 applies from 1 on.
        if (!std::isfinite(key[0]) || key[0] < (_times.empty() ? 0 : _times.back()))
            throw std::invalid_argument("the times of its keys must rise from 0");
        Vector4 value;
        for (std::size_t i = 0; i < width; ++i)
            value[static_cast<int>(i)] = key[i + 1];
        _times.push_back(key[0]);
        _values.push_back(value);
    }
}

// Needs a successful Prepare, which leaves at least one key. With keys at 0, 1 and 3, second 2
// gives later = 2, so it blends keys 1 and 2 with a share of 0.5. Before the first key and from
// the last one on, both indices name the same key.
Vector4 AnimationTrack::Sample(float seconds) const
{
    const auto later = static_cast<std::size_t>(std::ranges::upper_bound(_times, seconds) - _times.begin());
    const std::size_t from = later == 0 ? 0 : later - 1;
    const std::size_t to = std::min(later, _times.size() - 1);

    float share = interpolation == Interpolation::Step ? 0 : Math::InverseLerp(_times[from], _times[to], seconds);
    // Eases in and out: a share of 0.25 becomes 0.15625, while 0, 0.5 and 1 stay as they are.
    if (interpolation == Interpolation::Smooth)
        share = share * share * (3 - 2 * share);

    if (kind == Kind::Rotation && !_isEuler)
        return ToNumbers(Quaternion::Slerp(ToRotation(_values[from]), ToRotation(_values[to]), share));
    const Vector4 value = Vector4::Lerp(_values[from], _values[to], share);
    // Angles are blended as plain numbers and become a rotation only afterwards, so two keys a
    // full turn apart do turn the object. Between quaternions that turn would be lost.
    return _isEuler ? ToNumbers(Quaternion::Euler(value.XYZ())) : value;
}

void AnimationEvent::Describe(Type<AnimationEvent>& type)
{
    type.Field("time", &AnimationEvent::time)
        .Field("method", &AnimationEvent::method)
        .Field("argument", &AnimationEvent::argument);
}

void AnimationClip::Describe(Type<AnimationClip>& type)
{
    type.Field("length", &AnimationClip::length, ReadOnly | TemplateOnly)
        .Field("loop", &AnimationClip::loop, ReadOnly | TemplateOnly)
        .Field("tracks", &AnimationClip::tracks, TemplateOnly)
        .Field("events", &AnimationClip::events, TemplateOnly)
        .Field("gltf", &AnimationClip::_gltf, LoadOnly)
        .Field("gltfAnimation", &AnimationClip::_gltfAnimation, LoadOnly);
}

void AnimationClip::OnLoaded()
{
    // Emptying _gltf lets go of the text and keeps a second call from appending the same tracks
    // again.
    if (const Ref<TextAsset> file = std::exchange(_gltf, nullptr))
        std::ranges::move(ReadGltfTracks(AsBytes(file->text), _gltfAnimation), std::back_inserter(tracks));

    float end = 0;
    for (AnimationTrack& track : tracks) {
        try {
            track.Prepare();
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(
                fmt::format("the track of \"{}\" at \"{}\": {}", track.property, track.path, error.what()));
        }
        end = std::max(end, track.keys.back().front());
    }
    // Events at the same time keep their listed order, and the last one is now the latest.
    std::ranges::stable_sort(events, {}, &AnimationEvent::time);
    if (!events.empty())
        end = std::max(end, events.back().time);
    // The negated test also catches a length that is not a number. A clip with neither keys nor
    // events after 0 gets one second, as the length is a divisor. A given length above 0 stays,
    // even if keys run past it.
    if (!(length > 0))
        length = end > 0 ? end : 1;
}

// For a clip of 4 seconds, 2.25 passes are second 1 when it loops and second 4 when it does not. A
// looping clip played backwards wraps too: -0.25 passes are second 3.
float AnimationClip::SecondsAt(double passes) const
{
    return Math::Clamp01(static_cast<float>(loop ? passes - std::floor(passes) : passes)) * length;
}

// Sends nothing when time stands still or runs backwards.
void AnimationClip::SendEvents(SceneObject& receiver, double fromPasses, double toPasses) const
{
    if (events.empty() || !(toPasses > fromPasses))
        return;
    const double lastPass = loop ? std::floor(toPasses) : 0;
    const int earlierPasses = loop ? Math::ToInt(lastPass - std::floor(fromPasses)) : 0;
    // Counts down so that events go out in the order of time. A looping step from 0.9 to 2.2
    // visits passes 0, 1 and 2; an event halfway through the clip is due at 1.5 only.
    for (int back = std::min(earlierPasses, MostPassesInAStep); back >= 0; --back) {
        const double pass = lastPass - back;
        // By index: an event may unload the clip.
        for (std::size_t i = 0; i < events.size(); ++i) {
            // Clamping moves an event beyond the length to the very end, and one before 0 to the
            // start.
            const double share = Math::Clamp01(events[i].time / length);
            // An event at the very end belongs to the step that reaches it.
            const bool isDue = share == 1 ? pass >= 0 && pass + 1 > fromPasses && pass + 1 <= toPasses
                                          : pass + share >= fromPasses && pass + share < toPasses;
            // Asked anew for each event, as a receiver may deactivate the object and so silence
            // the rest.
            if (isDue && receiver.ActiveInHierarchy())
                SendEvent(receiver, events[i]);
        }
    }
}

void AnimationClip::SendEvent(SceneObject& receiver, const AnimationEvent& event) const
{
    const Any arguments[] = {event.argument};
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a receiver may add or destroy components
    const std::vector<Ref<Component>> components = receiver.Components();
    bool received = false;
    for (const Ref<Component>& component : components) {
        bool hasMethod = static_cast<bool>(component);
        // If the called method throws, the assignment is skipped and hasMethod stays true, so a
        // failing receiver is not reported as a missing one.
        if (hasMethod)
            Guarded([&] { hasMethod = CallByName(*component, event.method, arguments); });
        received |= hasMethod;
    }
    if (!received)
        Log::Error(fmt::format("No component of \"{}\" receives the event \"{}\" of the clip \"{}\"", receiver.Path(),
                               event.method, name));
}

} // namespace Engine
