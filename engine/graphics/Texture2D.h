#pragma once

#include "engine/graphics/Texture.h"

namespace Engine {

/// Alpha8 samples as white with that alpha.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, RGBAHalf = 17 };

/// A texture with its pixels in memory, where it starts as zeros. Changes show after Apply. Nothing but ReadPixels
/// needs a drawing context.
class Texture2D : public Texture {
public:
    static void Describe(Type<Texture2D>& type);
    /// One shared white pixel.
    static Ref<Texture2D> White();
    /// An RGBA32 texture with mip maps. Throws on a damaged picture.
    static Ref<Texture2D> DecodePng(ByteSpan png);

    Texture2D() : Texture2D(1, 1) {}
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipMaps = false);
    Ref<Texture2D> Clone() const;

    TextureFormat Format() const { return _format; }
    /// The pixels become zeros.
    void Resize(int width, int height);
    /// The tightly packed rows, to read or write. Like every access to pixels, it throws once they were dropped.
    std::span<std::uint8_t> RawData();
    /// Throws when there are too few bytes; further ones are ignored.
    void LoadRawData(ByteSpan bytes);
    /// Coordinates outside the texture are clamped.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    std::vector<Color> GetPixels() const;
    /// Throws when there are too few.
    void SetPixels(const std::vector<Color>& pixels);
    /// Copies a rectangle of the active render texture, or else of the finished screen, to (x, y). What lies outside
    /// either picture is left out.
    void ReadPixels(Rect source, int x = 0, int y = 0);
    /// With `dropPixels` the copy in memory is freed as soon as the GPU has it.
    void Apply(bool dropPixels = false);
    Bytes EncodePng() const;

    void Bind() override;
    void OnLoaded() override;

private:
    void OnUnload() override;
    void RequirePixels() const;
    std::size_t ByteCount() const;
    std::size_t OffsetOf(int x, int y) const;
    void Upload();

    TextureFormat _format;
    bool _mipMaps;
    Bytes _pixels;
    bool _uploadPending = true;
    bool _dropPixels = false;
};

} // namespace Engine
