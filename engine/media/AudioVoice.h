#pragma once

#include "engine/media/AudioChannel.h"

namespace Engine {

class AudioSource;

/// One playing of a clip, with the volume and the mixer group of a source. It is destroyed when it ends. Without a
/// channel of the output it is silent, and ends by the clock.
class AudioVoice : public Object {
public:
    struct Options {
        bool isOneShot = true; ///< It never loops.
        float volume = 1;      ///< These two multiply the source's.
        float pitch = 1;
        float startSeconds = 0;
    };

    /// Starts at once.
    AudioVoice(AudioSource& source, AudioClip& clip, const Options& options);

    bool IsOneShot() const { return _options.isOneShot; }
    bool IsPaused() const { return _paused; }
    void SetPaused(bool paused);
    void SetPitch(float pitch) { _options.pitch = pitch; }

    static void StopAllOf(const AudioClip& clip);
    /// For the frame loop.
    static void UpdateAll();

private:
    void TearDown() override;
    AudioChannel::Settings Settings() const;
    /// False once it is over.
    bool Advance(float seconds);

    Ref<AudioSource> _source;
    Ref<AudioClip> _clip;
    Options _options;
    std::unique_ptr<AudioChannel> _channel;
    double _position;
    int _startFrame;
    bool _paused = false;
};

} // namespace Engine
