/*
 * Turns PNG data into textures and back with the stb_image libraries. The loader registered for
 * .png hands a file's bytes to DecodePng; EncodePng goes the other way from the pixels in memory.
 * Both pass through CopyFlipped, because row 0 of a texture is at the bottom.
 */
#include "engine/graphics/Texture2D.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

namespace Engine {
namespace {

constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
constexpr int Rgb = 3;
constexpr int Rgba = 4;

/// PNG stores the top row first.
void CopyFlipped(const std::uint8_t* from, std::uint8_t* to, std::size_t rowBytes, int rows)
{
    // With 3 rows, row 0 of the target takes row 2 of the source. The two buffers must not
    // overlap.
    for (int row = 0; row < rows; ++row)
        std::memcpy(to + rowBytes * row, from + rowBytes * (rows - 1 - row), rowBytes);
}

[[noreturn]] void ThrowDamaged()
{
    const char* reason = stbi_failure_reason();
    throw std::runtime_error(fmt::format("damaged PNG picture ({})", reason ? reason : "unknown reason"));
}

const AssetLoader pngLoader(".png", typeid(Texture2D),
                            [](const AssetFile& file) -> Ref<Asset> { return Texture2D::DecodePng(file.bytes); });

} // namespace

Ref<Texture2D> Texture2D::DecodePng(ByteSpan png)
{
    // stb_image reads other picture formats too; this check keeps them out.
    if (!AsText(png).starts_with(PngSignature))
        throw std::runtime_error("not a PNG picture");
    const int size = Math::ToInt(static_cast<double>(png.size()));
    int width = 0, height = 0;
    // Reads just the header, so an oversized picture is refused before memory is taken for its
    // pixels.
    if (!stbi_info_from_memory(png.data(), size, &width, &height, nullptr))
        ThrowDamaged();
    if (width > MaxSize || height > MaxSize)
        throw std::runtime_error(fmt::format("a picture is at most {0} x {0} pixels", MaxSize));

    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(png.data(), size, &width, &height, nullptr, Rgba), &stbi_image_free);
    if (!pixels)
        ThrowDamaged();
    const Ref<Texture2D> texture = New<Texture2D>(width, height, TextureFormat::RGBA32, true);
    // The constructor has made room for exactly these bytes and marked the upload as pending, so
    // no Apply is needed.
    CopyFlipped(pixels.get(), texture->_pixels.data(), static_cast<std::size_t>(width) * Rgba, height);
    return texture;
}

Bytes Texture2D::EncodePng() const
{
    RequirePixels();
    if (_format != TextureFormat::RGB24 && _format != TextureFormat::RGBA32) {
        // Other formats go through a copy in RGBA32, the constructor's default, so the call
        // repeats just once. Half floats lose precision and range here.
        const Ref<Texture2D> converted = New<Texture2D>(_width, _height);
        converted->SetPixels(GetPixels());
        return converted->EncodePng();
    }
    const int channels = _format == TextureFormat::RGB24 ? Rgb : Rgba;
    Bytes rows(_pixels.size());
    CopyFlipped(_pixels.data(), rows.data(), static_cast<std::size_t>(_width) * channels, _height);

    Bytes png;
    // The writer may deliver its output in several pieces, so each is added at the end.
    const auto append = [](void* context, void* data, int size) {
        Bytes& bytes = *static_cast<Bytes*>(context);
        bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, _width, _height, channels, rows.data(), 0))
        throw std::runtime_error("The picture could not be encoded as PNG");
    return png;
}

} // namespace Engine
