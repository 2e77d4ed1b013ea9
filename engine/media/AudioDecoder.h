#pragma once

#include "engine/core/Bytes.h"

struct sf_private_tag;

namespace Engine {

/// Reads the samples of a sound file in memory, which must outlast it.
class AudioDecoder {
public:
    /// Throws when the bytes are not mono or stereo sound.
    explicit AudioDecoder(ByteSpan file);
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;
    ~AudioDecoder();

    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    float Length() const { return static_cast<float>(_frames) / static_cast<float>(_sampleRate); }

    void Seek(float seconds);
    /// Up to that much sound, the channels in turn; empty at the end. Valid until the next call.
    std::span<const float> Read(float seconds);

private:
    ByteSpan _file;
    std::int64_t _offset = 0;
    sf_private_tag* _sound = nullptr;
    std::vector<float> _samples;
    std::int64_t _frames = 0;
    int _channels = 0;
    int _sampleRate = 0;
};

} // namespace Engine
