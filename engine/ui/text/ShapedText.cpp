#include "engine/ui/text/ShapedText.h"

#include "engine/core/Strings.h"
#include "engine/ui/text/Font.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

namespace Engine {

namespace {

constexpr float SpacesPerTab = 4;

bool IsLineBreak(char32_t code)
{
    return std::u32string_view(U"\n\r\v\f\u0085\u2028\u2029").find(code) != std::u32string_view::npos;
}

bool IsMark(char32_t code)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(code)) & U_GC_M_MASK) != 0;
}

bool HasNoGlyph(char32_t code)
{
    return Strings::IsControl(code) || IsLineBreak(code);
}

/// Null when ICU's data is missing.
UBreakIterator* LineBreaker()
{
    static const icu::LocalUBreakIteratorPointer breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        // Strict: small kana and the long vowel mark do not start a line.
        return icu::LocalUBreakIteratorPointer(ubrk_open(UBRK_LINE, "en@lb=strict", nullptr, 0, &status));
    }();
    return breaker.getAlias();
}

} // namespace

ShapedText::ShapedText(std::string_view text, const Font& font, bool richText)
{
    const std::u32string codes = Strings::ToUtf32(text);
    _sourceLength = static_cast<int>(codes.size());
    if (!font.PrimaryFace())
        return;
    for (const StyledCharacter& styled : ParseMarkup(codes, richText)) {
        _characters.push_back({styled});
        _characters.back().isBlank = Strings::IsControl(styled.code) || Strings::IsSeparator(styled.code);
    }
    ChooseFaces(font);
    ShapeRuns();
    FindBreaks();
}

std::span<const PlacedGlyph> ShapedText::GlyphsOf(const Character& character) const
{
    return std::span(_glyphs).subspan(character.firstGlyph, character.glyphCount);
}

bool ShapedText::EndsWithLineBreak() const
{
    return !_characters.empty() && IsLineBreak(_characters.back().code);
}

void ShapedText::ChooseFaces(const Font& font)
{
    const Character* previous = nullptr;
    for (Character& character : _characters) {
        const bool staysWithBase = previous && IsMark(character.code) && previous->face->Has(character.code);
        character.face =
            staysWithBase ? previous->face : font.FaceFor(HasNoGlyph(character.code) ? U' ' : character.code);
        previous = &character;
    }
}

void ShapedText::ShapeRuns()
{
    std::u32string codes;
    for (const Character& character : _characters)
        codes += HasNoGlyph(character.code) ? U' ' : character.code;

    const int count = static_cast<int>(codes.size());
    unsigned script = 0;
    int begin = 0;
    for (int i = 0; i < count; ++i) {
        if (FontFace::StartsOtherScript(codes[i], script) || _characters[i].face != _characters[begin].face)
            ShapeRun(codes, std::exchange(begin, i), i);
    }
    ShapeRun(codes, begin, count);
}

void ShapedText::ShapeRun(std::u32string_view codes, int begin, int end)
{
    if (begin == end)
        return;
    const std::vector<ShapedGlyph> glyphs = _characters[begin].face->Shape(codes, begin, end);
    for (auto first = glyphs.begin(); first != glyphs.end();) {
        const auto next =
            std::find_if(first, glyphs.end(), [&](const ShapedGlyph& glyph) { return glyph.cluster > first->cluster; });
        ShareOut({first, next}, first->cluster, next == glyphs.end() ? end : next->cluster);
        first = next;
    }
}

/// Gives each drawn character of a cluster one of its glyphs, and the last of them all that remain.
void ShapedText::ShareOut(std::span<const ShapedGlyph> glyphs, int begin, int end)
{
    int nextGlyph = static_cast<int>(_glyphs.size());
    float pen = 0;
    for (const ShapedGlyph& glyph : glyphs) {
        _glyphs.push_back({glyph.id, glyph.offset + Vector2{pen, 0}});
        pen += glyph.advance;
    }
    for (int i = begin; i < end; ++i) {
        Character& character = _characters[i];
        const int left = static_cast<int>(_glyphs.size()) - nextGlyph;
        character.firstGlyph = nextGlyph;
        character.glyphCount = i + 1 == end ? left : character.isBlank ? 0 : std::min(left, 1);
        nextGlyph += character.glyphCount;
    }
    const char32_t base = _characters[begin].code;
    _characters[begin].breakBefore = Break::IfNeedBe;
    _characters[end - 1].advance = base == U'\t' ? pen * SpacesPerTab : HasNoGlyph(base) ? 0 : pen;
}

void ShapedText::FindBreaks()
{
    UBreakIterator* breaker = LineBreaker();
    if (!breaker || _characters.empty())
        return;
    std::u16string units;
    std::vector<Character*> owners;
    for (Character& character : _characters) {
        char16_t pair[U16_MAX_LENGTH];
        int length = 0;
        U16_APPEND_UNSAFE(pair, length, character.code);
        units.append(pair, length);
        owners.resize(units.size(), &character);
    }
    const int length = static_cast<int>(units.size());
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(breaker, units.data(), length, &status);
    for (int at = ubrk_next(breaker); at != UBRK_DONE && at < length; at = ubrk_next(breaker)) {
        Break& kind = owners[at]->breakBefore;
        if (IsLineBreak(owners[at - 1]->code))
            kind = Break::Required;
        else if (kind != Break::Never)
            kind = Break::Allowed;
    }
}

} // namespace Engine
