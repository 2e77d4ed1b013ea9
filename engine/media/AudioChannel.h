#pragma once

#include "engine/media/AudioClip.h"
#include "engine/media/AudioDecoder.h"

#include <array>
#include <memory>

namespace Engine {

/// One clip sounding on the output. The clip must outlast it.
class AudioChannel {
public:
    struct Settings {
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
    };

    /// Null when there is no output, or none of its channels is free.
    static std::unique_ptr<AudioChannel> Open(AudioClip& clip, const Settings& settings, float startSeconds);
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;
    ~AudioChannel();

    /// Call it every frame. False once the sound is over.
    bool Update(const Settings& settings);

private:
    explicit AudioChannel(unsigned source);

    void StartWhole(AudioClip& clip, float startSeconds);
    void StartStream(AudioClip& clip, float startSeconds, bool loop);
    /// False when nothing is left to play.
    bool TopUpStream(bool loop);
    void QueuePiece(unsigned buffer, bool loop);
    void Apply(const Settings& settings);
    int Query(int name) const;

    unsigned _source;
    int _generation;
    std::unique_ptr<AudioDecoder> _stream;
    std::array<unsigned, 8> _pieces = {};
};

} // namespace Engine
