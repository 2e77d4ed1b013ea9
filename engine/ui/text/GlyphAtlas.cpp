/*
 * Caches pictures of glyph groups in one alpha texture and returns where each lies, both from the
 * pen in pixels and in the texture. A lookup that misses draws the group, finds room on a shelf
 * and copies the pixels in. When there is no room the atlas is emptied, sometimes enlarged, and
 * the generation goes up: entries obtained before that no longer hold.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/graphics/Texture2D.h"

namespace Engine {

namespace {

constexpr int FirstSide = 512;
/// Up to this side a full atlas grows. Beyond it, only when one frame's glyphs do not fit.
constexpr int ComfortableSide = 2048;
constexpr int LargestSide = 4096;
/// Empty pixels around a glyph, so that filtering does not reach its neighbours.
constexpr int Margin = 1;
constexpr int ShelfStep = 8;
/// Sizes within a quarter of a pixel share their pictures.
constexpr float SizeSteps = 4;

std::unique_ptr<GlyphAtlas> current;
// Kept outside the atlas, so that the count goes on when a reset discards the atlas.
unsigned generation = 0;

const ResetHook reset([] {
    current.reset();
    ++generation;
});

template <class T>
void AppendBytes(std::string& key, std::span<const T> values)
{
    key.append(reinterpret_cast<const char*>(values.data()), values.size_bytes());
}

} // namespace

GlyphAtlas& GlyphAtlas::Current()
{
    if (!current)
        current = std::make_unique<GlyphAtlas>();
    return *current;
}

unsigned GlyphAtlas::Generation()
{
    return generation;
}

GlyphAtlas::GlyphAtlas() : _texture(New<Texture2D>(FirstSide, FirstSide, TextureFormat::Alpha8))
{
    _texture->name = "Glyph atlas";
    _texture->wrapMode = WrapMode::Clamp;
}

GlyphAtlas::Entry GlyphAtlas::Find(const FontFace& face, std::span<const PlacedGlyph> glyphs, float pixelSize,
                                   bool bold, bool italic)
{
    // Size 12.1 gives 48 steps and is drawn at 12, under the same key as 12 itself.
    const int steps = Math::RoundToInt(pixelSize * SizeSteps);
    const int style[] = {face.Id(), steps, bold, italic};
    _key.clear();
    AppendBytes<int>(_key, style);
    AppendBytes(_key, glyphs);
    if (const auto known = _entries.find(_key); known != _entries.end())
        return known->second;
    const Entry entry = Add(face.Draw(glyphs, static_cast<float>(steps) / SizeSteps, bold, italic));
    // Stored after Add, which may have cleared the map. Empty entries are stored too, so blank
    // glyphs are not drawn again.
    _entries.emplace(_key, entry);
    return entry;
}

GlyphAtlas::Entry GlyphAtlas::Add(const GlyphBitmap& bitmap)
{
    if (bitmap.pixels.empty())
        return {};
    const Vector2Int size{bitmap.size.x + 2 * Margin, bitmap.size.y + 2 * Margin};
    std::optional<Vector2Int> place = Allocate(size);
    while (!place && StartAgain())
        place = Allocate(size);
    if (!place)
        return {};

    // Fetched only now, since making room may have resized the texture.
    const std::span<std::uint8_t> pixels = _texture->RawData();
    for (int row = 0; row < bitmap.size.y; ++row)
        std::copy_n(&bitmap.pixels[row * bitmap.size.x], bitmap.size.x,
                    &pixels[(place->y + Margin + row) * _texture->Width() + place->x + Margin]);
    _texture->Apply();

    const auto rectOf = [&](int x, int y, float scale) {
        return Rect{x * scale, y * scale, size.x * scale, size.y * scale};
    };
    // Both rectangles include the margin, so picture and quad stay aligned.
    return {rectOf(bitmap.origin.x - Margin, bitmap.origin.y - Margin, 1),
            rectOf(place->x, place->y, 1 / _texture->Size().x)};
}

std::optional<Vector2Int> GlyphAtlas::Allocate(Vector2Int size)
{
    const int side = _texture->Width();
    // Rounded up to a multiple of 8, so that similar heights share a shelf: 15 becomes 16, and 17
    // becomes 24.
    const int height = (size.y + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : _shelves)
        if (shelf.height == height && shelf.used + size.x <= side)
            return Vector2Int{std::exchange(shelf.used, shelf.used + size.x), shelf.y};
    const int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
    if (top + height > side || size.x > side)
        return std::nullopt;
    _shelves.push_back({top, height, size.x});
    return Vector2Int{0, top};
}

bool GlyphAtlas::StartAgain()
{
    const int side = _texture->Width();
    // At 2048 the first restart keeps the size. A second in the same frame doubles it to 4096, and
    // a third returns false, which ends the loop in Add.
    const bool grows = side < ComfortableSide || _lastRestartFrame == Time::FrameCount();
    if (grows && side == LargestSide)
        return false;
    _lastRestartFrame = Time::FrameCount();
    _texture->Resize(grows ? side * 2 : side, grows ? side * 2 : side);
    _entries.clear();
    _shelves.clear();
    ++generation;
    return true;
}

} // namespace Engine
