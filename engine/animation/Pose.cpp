#include "engine/animation/Pose.h"

namespace Engine {

namespace {

constexpr int NoSlot = -1;
/// Blend weights that add up to this count as whole.
constexpr float WholeWeight = 0.9999f;

} // namespace

void Pose::Slot::Add(Vector4 sample, float share)
{
    // A quaternion and its negative are one rotation: blend the short way round.
    const bool isOpposed = value.IsRotation() && Vector4::Dot(sum, sample) < 0;
    sum = sum + sample * (isOpposed ? -share : share);
    weight += share;
}

void Pose::Add(const Transform& root, AnimationClip& clip, double passes, float weight)
{
    const std::vector<int>& slots = Bind(root, clip).slots;
    const float seconds = clip.SecondsAt(passes);
    for (std::size_t track = 0; track < slots.size(); ++track)
        if (slots[track] != NoSlot)
            _slots[slots[track]].Add(clip.tracks[track].Sample(seconds), weight);
}

void Pose::Apply(Leftovers leftovers)
{
    // By index and by copy: a write may run callbacks that animate this object again.
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot slot = _slots[i];
        const bool isAnimated = slot.weight > 0;
        _slots[i].sum = {};
        _slots[i].weight = 0;
        _slots[i].written = isAnimated;
        if (!slot.value || !(isAnimated || (slot.written && leftovers == Leftovers::Restore)))
            continue;
        if (slot.weight < WholeWeight)
            slot.Add(slot.rest, 1 - slot.weight);
        slot.value.Write(slot.sum);
    }
}

const Pose::Binding& Pose::Bind(const Transform& root, AnimationClip& clip)
{
    for (const Binding& binding : _bindings)
        if (binding.clip == &clip)
            return binding;

    std::erase_if(_bindings, [](const Binding& binding) { return !binding.clip; });
    Binding binding{clip, {}};
    for (const AnimationTrack& track : clip.tracks)
        binding.slots.push_back(SlotOf(AnimatedValue(track, root)));
    return _bindings.emplace_back(std::move(binding));
}

int Pose::SlotOf(const AnimatedValue& value)
{
    if (!value)
        return NoSlot;
    const auto index = static_cast<std::size_t>(std::ranges::find(_slots, value, &Slot::value) - _slots.begin());
    if (index == _slots.size())
        _slots.push_back({value, value.Read()});
    return static_cast<int>(index);
}

} // namespace Engine
