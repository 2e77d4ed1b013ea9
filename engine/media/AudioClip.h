#pragma once

#include "engine/assets/Asset.h"

namespace Engine {

/// A sound from an Ogg Vorbis or WAV file, mono or stereo. A short one is decoded when it is first heard, a long one
/// while it plays.
class AudioClip : public Asset {
public:
    static void Describe(Type<AudioClip>& type);

    /// Throws when the bytes are not such a file.
    explicit AudioClip(Bytes file);
    ~AudioClip() override;

    /// Seconds.
    float Length() const { return _length; }

private:
    friend class AudioChannel;

    void OnUnload() override;
    void FreeBuffer();

    Bytes _file;
    float _length = 0;
    unsigned _buffer = 0; ///< The output's copy of a short clip.
    int _bufferGeneration = 0;
};

} // namespace Engine
