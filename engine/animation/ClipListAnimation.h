#pragma once

#include "engine/animation/Pose.h"

namespace Engine {

template <class T>
class Roster;

/// Plays one clip of a list at a time, with no state machine. The first clip is the default one.
class ClipListAnimation : public Component {
public:
    struct State {
        Ref<AnimationClip> clip;
        float normalizedTime = 0;
        float speed = 1; ///< At 0 the playing clip goes on showing its pose.
    };

    static void Describe(Type<ClipListAnimation>& type);

    /// From its start, unless it is playing already. False when there is no such clip.
    bool Play();
    bool Play(std::string_view clipName);
    void Stop() { _playing = -1; }
    /// From Play until a clip that does not loop has ended. Disabling the component stops it.
    bool IsPlaying() const { return _playing >= 0; }
    /// One for each clip.
    std::span<State> States() { return _states; }
    std::vector<Ref<AnimationClip>> Clips() const;
    void SetClips(const std::vector<Ref<AnimationClip>>& clips);
    /// The engine calls it once a frame.
    void Advance(float seconds);

    bool playOnEnable = true;

private:
    friend class Roster<ClipListAnimation>;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    bool PlayAt(int index);

    std::vector<State> _states;
    int _playing = -1;
    Pose _pose;
    bool _inRoster = false;
};

} // namespace Engine
