#pragma once

#include "engine/core/Bytes.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Geometry.h"

struct th_dec_ctx;

namespace Engine {

class Texture2D;

/// Turns the packets of a Theora stream into a texture.
class VideoDecoder {
public:
    /// Throws on bad headers.
    explicit VideoDecoder(std::span<const Bytes> headers);
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;
    ~VideoDecoder();

    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    double FrameRate() const { return _frameRate; }

    /// Brings the picture to frame `index`. A damaged frame leaves the one before it.
    void Show(std::span<const Bytes> frames, int index);
    /// Null before the first Show.
    const Ref<Texture2D>& Picture() const { return _picture; }

private:
    void ConvertPicture();

    th_dec_ctx* _context = nullptr;
    Ref<Texture2D> _picture;
    Vector2Int _corner; ///< Of the picture in the coded frame, from the top left.
    Vector2Int _size;
    double _frameRate = 0;
    int _shown = -1;
};

} // namespace Engine
