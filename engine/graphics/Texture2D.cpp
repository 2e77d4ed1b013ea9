/*
 * Holds pixels as packed bytes in main memory and copies them to the GPU only when the texture is
 * bound. Single pixels are found through OffsetOf, with Decode and Encode translating between
 * colours and the format's bytes. Writes touch memory alone; Apply marks an upload as pending, and
 * the next Bind makes a new GPU texture from the bytes, which may then be freed. LayoutOf is the
 * one source for byte count, offsets and upload, so a new format has to be added there as well as
 * in Decode and Encode.
 */
#include "engine/graphics/Texture2D.h"

#include "engine/core/types/Type.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/gl/Context.h"
#include "engine/graphics/pipeline/ScreenPicture.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <glm/gtc/packing.hpp>

namespace Engine {
namespace {

struct PixelLayout {
    std::size_t bytes;
    GLint internalFormat;
    GLenum channels;
    GLenum channelType;
};

PixelLayout LayoutOf(TextureFormat format)
{
    switch (format) {
    case TextureFormat::Alpha8: return {1, GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case TextureFormat::RGB24: return {3, GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE};
    case TextureFormat::RGBA32: return {4, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case TextureFormat::RGBAHalf: return {8, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    }
    // Reached by a number outside the enum, which a cast or loaded data can produce.
    throw std::invalid_argument(fmt::format("{} is not a texture format", static_cast<int>(format)));
}

Color Decode(TextureFormat format, const std::uint8_t* pixel)
{
    // Only alpha is stored, so the colour reads as white, just as the swizzle in Upload shows it
    // to shaders.
    if (format == TextureFormat::Alpha8)
        return Color32{255, 255, 255, pixel[0]}.ToColor();
    if (format != TextureFormat::RGBAHalf)
        return Color32{pixel[0], pixel[1], pixel[2], format == TextureFormat::RGBA32 ? pixel[3] : std::uint8_t(255)}
            .ToColor();
    std::uint64_t halves;
    // Copied out because a byte pointer need not be aligned for a 64-bit read.
    std::memcpy(&halves, pixel, sizeof halves);
    const glm::vec4 color = glm::unpackHalf4x16(halves);
    return {color.r, color.g, color.b, color.a};
}

void EncodeHalves(Color color, std::uint8_t* pixel)
{
    const std::uint64_t halves = glm::packHalf4x16({color.r, color.g, color.b, color.a});
    std::memcpy(pixel, &halves, sizeof halves);
}

// Takes an 8-bit colour, so a half-float pixel written here holds just 256 steps from 0 to 1.
// SetPixel calls EncodeHalves itself to keep the full range.
void Encode(TextureFormat format, Color32 color, std::uint8_t* pixel)
{
    switch (format) {
    case TextureFormat::Alpha8: *pixel = color.a; break;
    case TextureFormat::RGB24: std::memcpy(pixel, &color, 3); break;
    case TextureFormat::RGBA32: std::memcpy(pixel, &color, 4); break;
    case TextureFormat::RGBAHalf: EncodeHalves(color.ToColor(), pixel); break;
    }
}

/// Only an 8-bit picture can be read on every device.
std::vector<Color32> ReadBack(RenderTexture& picture, int x, int y, int width, int height)
{
    if (picture.Format() != RenderTextureFormat::Default && picture.Format() != RenderTextureFormat::ARGB32) {
        // Other formats are first drawn into a temporary picture of the same size, and the call
        // then repeats on that copy.
        const ScopedRenderTexture copy(picture.Width(), picture.Height());
        Graphics::Blit(picture, *copy);
        return ReadBack(*copy, x, y, width, height);
    }
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
    glBindFramebuffer(GL_FRAMEBUFFER, picture.Framebuffer());
    // Four bytes a pixel fit GL's default pack alignment, so the rows arrive without padding.
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

/// A run of pixels along one axis, cut to lie in both pictures.
struct Run {
    // Works with offsets from the start of the run, in 64 bits so that extreme coordinates don't
    // overflow. With start -2, length 5, a source of 10 and a destination of 4 from 1 on, skipped
    // is 2 and end is min(5, 12, 3) = 3. That leaves one pixel, from 0 to 3.
    Run(float start, float length, int sourceSize, int destinationStart, int destinationSize)
    {
        const std::int64_t wanted = Math::ToInt(start);
        const std::int64_t skipped = std::max<std::int64_t>({0, -wanted, -std::int64_t(destinationStart)});
        const std::int64_t end = std::min<std::int64_t>(
            {Math::ToInt(length), sourceSize - wanted, std::int64_t(destinationSize) - destinationStart});
        // Nothing overlaps: all three fields stay 0, and ReadPixels copies nothing.
        if (end <= skipped)
            return;
        from = static_cast<int>(wanted + skipped);
        to = static_cast<int>(destinationStart + skipped);
        count = static_cast<int>(end - skipped);
    }

    int from = 0, to = 0, count = 0;
};

const BuiltInAsset whiteTexture("White", []() -> Ref<Asset> {
    const Ref<Texture2D> texture = New<Texture2D>();
    // Needs no Apply, because Resize in the constructor has already marked the upload as pending.
    texture->SetPixel(0, 0, Color::White);
    return texture;
});

} // namespace

ENGINE_TYPE(Texture2D, Texture);
ENGINE_ENUM(TextureFormat, Alpha8, RGB24, RGBA32, RGBAHalf);

void Texture2D::Describe(Type<Texture2D>& type)
{
    type.Constructor<int, int, TextureFormat, bool>(Defaults(TextureFormat::RGBA32, false))
        .Field("format", &Texture2D::_format, ReadOnly | TemplateOnly)
        .Field("mipMaps", &Texture2D::_mipMaps, TemplateOnly)
        .Field("pixels", &Texture2D::_pixels, TemplateOnly)
        .StaticProperty("whiteTexture", &Texture2D::White)
        .Method("Resize", &Texture2D::Resize)
        .Method("GetPixel", &Texture2D::GetPixel)
        .Method("SetPixel", &Texture2D::SetPixel)
        .Method("GetPixels", &Texture2D::GetPixels)
        .Method("SetPixels", &Texture2D::SetPixels)
        .Method("ReadPixels", &Texture2D::ReadPixels, Defaults(0, 0))
        .Method("LoadRawTextureData", [](Texture2D& self, const Bytes& bytes) { self.LoadRawData(bytes); })
        .Method("Apply", [](Texture2D& self) { self.Apply(); })
        .Method("EncodeToPNG", &Texture2D::EncodePng);
}

Ref<Texture2D> Texture2D::White()
{
    return BuiltInAsset::Find<Texture2D>("White");
}

// Half floats get no mip maps here: OpenGL ES 3.0 generates them only for formats it can render
// to, which for half floats takes an extension.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipMaps)
    : _format(format), _mipMaps(mipMaps && format != TextureFormat::RGBAHalf)
{
    Resize(width, height);
}

// Copies the bytes in memory, including changes not yet applied to the original. The constructor
// leaves the copy waiting for its first upload.
Ref<Texture2D> Texture2D::Clone() const
{
    RequirePixels();
    const Ref<Texture2D> copy = New<Texture2D>(_width, _height, _format, _mipMaps);
    copy->name = name;
    copy->filterMode = filterMode;
    copy->wrapMode = wrapMode;
    copy->_pixels = _pixels;
    return copy;
}

void Texture2D::OnLoaded()
{
    // Loaded fields need not fit together: the size is clamped first, then missing bytes become
    // zeros and surplus ones are cut off.
    SetSize(_width, _height);
    _pixels.resize(ByteCount());
}

void Texture2D::OnUnload()
{
    _glTexture = {};
    // Assigning an empty Bytes gives up the storage; from here on RequirePixels throws.
    _pixels = Bytes();
}

void Texture2D::Resize(int width, int height)
{
    SetSize(width, height);
    // Must come before Apply, which ignores a texture without pixels. Apply also clears
    // _dropPixels, so a texture whose pixels were dropped can be written again after a Resize.
    _pixels.assign(ByteCount(), 0);
    Apply();
}

std::size_t Texture2D::ByteCount() const
{
    return LayoutOf(_format).bytes * _width * _height;
}

// In an RGBA32 texture of 4 x 4, (1, 2) gives 4 * (2 * 4 + 1) = 36, and an x of 9 counts as 3.
std::size_t Texture2D::OffsetOf(int x, int y) const
{
    const std::size_t row = std::clamp(y, 0, _height - 1);
    return LayoutOf(_format).bytes * (row * _width + std::clamp(x, 0, _width - 1));
}

void Texture2D::RequirePixels() const
{
    // _dropPixels alone is enough to refuse, so access already ends at Apply(true), not at the
    // later upload that frees the bytes.
    if (_dropPixels || _pixels.empty())
        throw std::logic_error(fmt::format("The pixels of texture \"{}\" are no longer in memory", name));
}

std::span<std::uint8_t> Texture2D::RawData()
{
    RequirePixels();
    return _pixels;
}

void Texture2D::LoadRawData(ByteSpan bytes)
{
    if (bytes.size() < ByteCount())
        throw std::invalid_argument(fmt::format("The texture needs {} bytes, not {}", ByteCount(), bytes.size()));
    std::ranges::copy(bytes.first(ByteCount()), RawData().begin());
}

Color Texture2D::GetPixel(int x, int y) const
{
    RequirePixels();
    return Decode(_format, &_pixels[OffsetOf(x, y)]);
}

void Texture2D::SetPixel(int x, int y, Color color)
{
    std::uint8_t* pixel = &RawData()[OffsetOf(x, y)];
    if (_format == TextureFormat::RGBAHalf)
        EncodeHalves(color, pixel);
    else
        Encode(_format, Color32::From(color), pixel);
}

std::vector<Color> Texture2D::GetPixels() const
{
    std::vector<Color> pixels(static_cast<std::size_t>(_width) * _height);
    // Rows follow one another from the bottom: with a width of 4, index 5 is (1, 1). SetPixels
    // uses the same order.
    for (int i = 0; i < _width * _height; ++i)
        pixels[i] = GetPixel(i % _width, i / _width);
    return pixels;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels)
{
    // Checked before the first write, so a short list leaves the pixels as they were.
    if (std::ssize(pixels) < _width * _height)
        throw std::invalid_argument(
            fmt::format("The texture needs {} pixels, not {}", _width * _height, pixels.size()));
    for (int i = 0; i < _width * _height; ++i)
        SetPixel(i % _width, i / _width, pixels[i]);
}

void Texture2D::ReadPixels(Rect source, int x, int y)
{
    RequirePixels();
    // Without a drawing context the pixels stay unchanged and nothing is thrown.
    if (!Gl::Context::Ensure())
        return;
    RenderTexture& picture = RenderTexture::active ? *RenderTexture::active : ScreenPicture::Finished();
    const Run columns(source.x, source.width, picture.Width(), x, _width);
    const Run rows(source.y, source.height, picture.Height(), y, _height);
    const std::vector<Color32> read = ReadBack(picture, columns.from, rows.from, columns.count, rows.count);

    const std::size_t pixelBytes = LayoutOf(_format).bytes;
    const Color32* next = read.data();
    for (int row = 0; row < rows.count; ++row) {
        // The runs are already cut to both pictures, so wherever there are columns to write, the
        // clamping in OffsetOf changes nothing.
        std::uint8_t* pixel = &_pixels[OffsetOf(columns.to, rows.to + row)];
        for (int column = 0; column < columns.count; ++column, pixel += pixelBytes)
            Encode(_format, *next++, pixel);
    }
}

void Texture2D::Apply(bool dropPixels)
{
    // Once the pixels are gone, another upload would replace the GPU's picture with storage that
    // has no contents.
    if (_pixels.empty())
        return;
    _uploadPending = true;
    _dropPixels = dropPixels;
}

void Texture2D::Bind()
{
    // The handle also turns false when the drawing context changes, so the texture is made anew
    // there.
    if (!_glTexture || _uploadPending)
        Upload();
    glBindTexture(GL_TEXTURE_2D, _glTexture.Name());
    ApplySampling(_mipMaps);
}

void Texture2D::Upload()
{
    // Assigning the new handle deletes the previous GPU texture.
    CreateGlTexture();
    const PixelLayout layout = LayoutOf(_format);
    // Rows are passed without padding, 9 bytes for three RGB24 pixels, which works because Context
    // sets the unpack alignment to 1.
    glTexImage2D(GL_TEXTURE_2D, 0, layout.internalFormat, _width, _height, 0, layout.channels, layout.channelType,
                 _pixels.empty() ? nullptr : _pixels.data());
    if (_mipMaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    // The single channel is stored as red; shaders get 1, 1, 1 and that value as alpha. The
    // swizzle belongs to the GPU texture, so each new one needs it again.
    if (_format == TextureFormat::Alpha8) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    _uploadPending = false;
    // glTexImage2D has copied the bytes by now, so they can go.
    if (_dropPixels)
        _pixels = Bytes();
}

} // namespace Engine
