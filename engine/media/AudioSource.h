#pragma once

#include "engine/media/AudioClip.h"
#include "engine/media/AudioMixer.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioVoice;

/// Plays clips, on the real clock. Without a sound device they still take their time. A source that is disabled or
/// inactive stops, and plays nothing.
class AudioSource : public Component {
public:
    static void Describe(Type<AudioSource>& type);

    /// Plays `clip` from its start, in place of what the last Play began.
    void Play();
    /// Once, over whatever else is playing.
    void PlayOneShot(Ref<AudioClip> oneShot, float volumeScale = 1);
    /// These three act on one-shots too.
    void Stop();
    void Pause();
    /// Does not start a stopped source.
    void UnPause();
    /// True straight after Play, and false while paused. One-shots count.
    bool IsPlaying() const;

    // Changes reach playing sounds at the end of the frame; `clip` is read by Play only.
    Ref<AudioClip> clip;
    AudioOutputGroup output;
    float volume = 1; ///< From 0 to 1.
    float pitch = 1;
    float spatialBlend = 0; ///< From 0, flat, to 1: fading with the distance from the listener.
    float minDistance = 1;  ///< Up to here it does not fade.
    bool loop = false;
    bool mute = false;
    bool playOnEnable = false;

private:
    friend class AudioVoice;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Start(AudioClip& sound, float volumeScale, bool isOneShot);
    float Gain() const;

    std::vector<Ref<AudioVoice>> _voices;
};

} // namespace Engine
