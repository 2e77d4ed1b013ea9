/*
 * Turns trees of mixer groups, with volumes in decibels, into one linear gain. OnLoaded links each
 * group to its parent by index and insists that parents come first, which lets the climb in
 * AudioOutputGroup::Gain end at a top group. From there the climb goes on into the mixer that this
 * one outputs to. Gain is worked out anew on each call, so a volume changed by SetFloat counts
 * from the next call.
 */
#include "engine/media/AudioMixer.h"

#include "engine/Engine.h"

#include <fmt/format.h>

namespace Engine {

ENGINE_TYPE(AudioOutputGroup);
ENGINE_TYPE(AudioMixer::Group);
ENGINE_TYPE(AudioMixer, Asset);

namespace {

/// Ends the walk through mixers whose outputs form a ring.
constexpr int LongestMixerChain = 8;

float GainOf(float decibels)
{
    // Each 20 decibels are a factor of ten: -20 gives 0.1, and 6 gives about 2. At -80 the result
    // is exactly 0 rather than 0.0001.
    return decibels > AudioMixer::Silence ? std::pow(10.0f, decibels / 20) : 0;
}

} // namespace

void AudioOutputGroup::Describe(Type<AudioOutputGroup>& type)
{
    type.Field("mixer", &AudioOutputGroup::mixer).Field("group", &AudioOutputGroup::group);
}

float AudioOutputGroup::Gain() const
{
    float gain = 1;
    const AudioOutputGroup* output = this;
    for (int link = 0; link < LongestMixerChain && output->mixer; ++link) {
        const AudioMixer& through = *output->mixer;
        // Factors multiply on the way up, so a group at -20 under a parent at -20 gives 0.01. A
        // name the mixer does not know yields -1, which skips the climb and leaves the gain as it
        // was.
        for (int i = through.IndexOf(&AudioMixer::Group::name, output->group); i >= 0;
             i = through._groups[i].parentIndex)
            gain *= GainOf(through._groups[i].volume);
        output = &through._output;
    }
    return gain;
}

void AudioMixer::Group::Describe(Type<Group>& type)
{
    type.Field("name", &Group::name)
        .Field("parent", &Group::parent)
        .Field("exposed", &Group::exposed)
        .Field("volume", &Group::volume);
}

void AudioMixer::Describe(Type<AudioMixer>& type)
{
    type.Field("groups", &AudioMixer::_groups, TemplateOnly)
        .Field("output", &AudioMixer::_output, TemplateOnly)
        .Method("SetFloat", &AudioMixer::SetFloat)
        .Method("GetFloat", &AudioMixer::GetFloat);
}

void AudioMixer::OnLoaded()
{
    for (int i = 0; i < std::ssize(_groups); ++i) {
        Group& group = _groups[i];
        // A group without a parent gets -1, which ends the climb. Demanding an index below its own
        // rules out rings and a group that is its own parent.
        group.parentIndex = IndexOf(&Group::name, group.parent);
        if (!group.parent.empty() && (group.parentIndex < 0 || group.parentIndex >= i))
            throw std::invalid_argument(
                fmt::format("the parent \"{}\" of the group \"{}\" is not an earlier group", group.parent, group.name));
    }
}

std::optional<AudioOutputGroup> AudioMixer::FindGroup(std::string_view groupName)
{
    if (IndexOf(&Group::name, groupName) < 0)
        return std::nullopt;
    return AudioOutputGroup{this, std::string(groupName)};
}

bool AudioMixer::SetFloat(std::string_view exposedName, float decibels)
{
    const int index = IndexOf(&Group::exposed, exposedName);
    if (index >= 0)
        _groups[index].volume = decibels;
    return index >= 0;
}

std::optional<float> AudioMixer::GetFloat(std::string_view exposedName) const
{
    const int index = IndexOf(&Group::exposed, exposedName);
    return index < 0 ? std::nullopt : std::optional(_groups[index].volume);
}

int AudioMixer::IndexOf(std::string Group::*field, std::string_view value) const
{
    const auto found = std::ranges::find(_groups, value, field);
    // The first match wins. An empty value finds nothing, although many groups may have an empty
    // parent or exposed name; otherwise an empty name would reach the first group that exposes
    // none.
    return value.empty() || found == _groups.end() ? -1 : static_cast<int>(found - _groups.begin());
}

} // namespace Engine
