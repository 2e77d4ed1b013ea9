#pragma once

#include "engine/core/Bytes.h"
#include "engine/core/math/Vector.h"

#include <memory>
#include <string>

namespace Engine {

/// A glyph of a shaped run. Lengths are ems.
struct ShapedGlyph {
    unsigned id = 0;
    int cluster = 0; ///< The first of the characters that it was made from.
    Vector2 offset;
    float advance = 0;
};

/// A glyph at a place, in ems from the pen.
struct PlacedGlyph {
    unsigned id = 0;
    Vector2 position;
};

/// Coverage, with row 0 at the bottom.
struct GlyphBitmap {
    Vector2Int origin; ///< Of the bottom left pixel, from the pen.
    Vector2Int size;
    Bytes pixels;
};

/// One scalable font file. HarfBuzz shapes with it and FreeType draws it.
class FontFace {
public:
    /// How much wider a bold glyph is, in ems.
    static constexpr float BoldWeight = 0.04f;

    /// Both are null when it is not a scalable font.
    static std::shared_ptr<FontFace> FromBytes(ByteSpan bytes);
    static std::shared_ptr<FontFace> FromFile(const std::string& path);
    /// The installed font to use for a character; null when none has it.
    static std::shared_ptr<FontFace> SystemFaceFor(char32_t character);
    /// Whether a run of text must be shaped apart from `character`, given the script so far (0 at first).
    static bool StartsOtherScript(char32_t character, unsigned& script);

    ~FontFace();

    /// Never given to another face.
    int Id() const { return _id; }
    bool Has(char32_t character) const;
    /// In ems, all positive.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineGap() const { return _lineGap; }

    /// Shapes characters `begin` to `end` from left to right, without optional ligatures.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, int begin, int end) const;
    /// Draws the glyphs into one picture.
    GlyphBitmap Draw(std::span<const PlacedGlyph> glyphs, float pixelSize, bool bold, bool italic) const;

private:
    struct Handles;

    explicit FontFace(std::unique_ptr<Handles> handles);
    static std::shared_ptr<FontFace> Open(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> _handles;
    int _id;
    float _ascent = 0, _descent = 0, _lineGap = 0;
};

} // namespace Engine
