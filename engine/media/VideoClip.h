#pragma once

#include "engine/assets/Asset.h"

namespace Engine {

class AudioClip;

/// An Ogg Theora file, with or without a Vorbis sound track. It is decoded while it plays.
class VideoClip : public Asset {
public:
    static void Describe(Type<VideoClip>& type);

    /// Throws when the bytes are not such a file.
    explicit VideoClip(ByteSpan file);

    int Width() const { return _width; }
    int Height() const { return _height; }
    double FrameRate() const { return _frameRate; }
    int FrameCount() const { return static_cast<int>(_frames.size()); }
    /// Seconds.
    double Length() const { return FrameCount() / _frameRate; }
    /// Null for a silent video.
    Ref<AudioClip> Sound() const { return _sound; }

private:
    friend class VideoPlayer;

    void OnUnload() override;

    std::vector<Bytes> _headers;
    std::vector<Bytes> _frames;
    Ref<AudioClip> _sound;
    int _width = 0;
    int _height = 0;
    double _frameRate = 1;
};

} // namespace Engine
