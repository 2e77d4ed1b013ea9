#pragma once

#include "engine/assets/Asset.h"

namespace Engine {

class AudioMixer;

/// One group of a mixer, as a place to send sound to. In JSON: `["@MasterMixer", "MainBgm"]`.
struct AudioOutputGroup {
    static void Describe(Type<AudioOutputGroup>& type);

    /// The product of the volumes from this group up; 1 without a mixer.
    float Gain() const;
    bool operator==(const AudioOutputGroup&) const = default;

    Ref<AudioMixer> mixer;
    std::string group;
};

/// A tree of groups with volumes in decibels. See docs/animation.md.
class AudioMixer : public Asset {
public:
    struct Group {
        static void Describe(Type<Group>& type);

        std::string name;
        std::string parent;  ///< An earlier group; empty at the top.
        std::string exposed; ///< The name under which the volume can be set.
        float volume = 0;
        int parentIndex = -1;
    };

    /// At or below this a group is silent.
    static constexpr float Silence = -80;

    static void Describe(Type<AudioMixer>& type);

    void OnLoaded() override;
    /// The first group of that name.
    std::optional<AudioOutputGroup> FindGroup(std::string_view groupName);
    /// False when no group exposes that name.
    bool SetFloat(std::string_view exposedName, float decibels);
    std::optional<float> GetFloat(std::string_view exposedName) const;

private:
    friend struct AudioOutputGroup;

    int IndexOf(std::string Group::*field, std::string_view value) const;

    std::vector<Group> _groups;
    AudioOutputGroup _output; ///< Where the top groups go, if not straight to the device.
};

} // namespace Engine
