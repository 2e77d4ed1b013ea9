#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Geometry.h"
#include "engine/ui/text/FontFace.h"

#include <optional>
#include <unordered_map>

namespace Engine {

class Texture2D;

/// One texture with the glyphs of every font, so that neighbouring texts are one draw. When it is full it starts
/// again, larger if need be.
class GlyphAtlas {
public:
    struct Entry {
        Rect area; ///< In pixels from the pen; empty for a glyph without a picture.
        Rect uv;
    };

    static GlyphAtlas& Current();

    GlyphAtlas();

    /// Draws the glyphs, as one picture, if they are not there yet.
    Entry Find(const FontFace& face, std::span<const PlacedGlyph> glyphs, float pixelSize, bool bold, bool italic);
    const Ref<Texture2D>& GetTexture() const { return _texture; }
    /// Changes whenever earlier entries have become void.
    static unsigned Generation();

private:
    /// A row of pictures of about one height.
    struct Shelf {
        int y, height, used;
    };

    Entry Add(const GlyphBitmap& bitmap);
    std::optional<Vector2Int> Allocate(Vector2Int size);
    bool StartAgain();

    Ref<Texture2D> _texture;
    std::unordered_map<std::string, Entry> _entries;
    std::string _key;
    std::vector<Shelf> _shelves;
    int _lastRestartFrame = -1;
};

} // namespace Engine
