#pragma once

#include "engine/ui/text/FontFace.h"
#include "engine/ui/text/Markup.h"

namespace Engine {

class Font;

/// All about a text that does not depend on its size or its rectangle. Lengths are ems.
class ShapedText {
public:
    enum class Break : std::uint8_t { Never, IfNeedBe, Allowed, Required };

    struct Character : StyledCharacter {
        std::shared_ptr<FontFace> face;
        int firstGlyph = 0;
        int glyphCount = 0;
        float advance = 0; ///< Characters that are shaped together have theirs on the last one.
        Break breakBefore = Break::Never;
        bool isBlank = false; ///< A control character or a separator, which is not drawn.
    };

    ShapedText() = default;
    ShapedText(std::string_view text, const Font& font, bool richText);

    const std::vector<Character>& Characters() const { return _characters; }
    std::span<const PlacedGlyph> GlyphsOf(const Character& character) const;
    /// In code points, with the tags.
    int SourceLength() const { return _sourceLength; }
    bool EndsWithLineBreak() const;

private:
    void ChooseFaces(const Font& font);
    void ShapeRuns();
    void ShapeRun(std::u32string_view codes, int begin, int end);
    void ShareOut(std::span<const ShapedGlyph> glyphs, int begin, int end);
    void FindBreaks();

    std::vector<Character> _characters;
    std::vector<PlacedGlyph> _glyphs;
    int _sourceLength = 0;
};

} // namespace Engine
