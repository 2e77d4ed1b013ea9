/*
 * Registers font files as assets and chooses the face for each character: the font's own, then
 * those of its fallbacks in order, then an installed one. Measuring goes through the same choice.
 */
#include "engine/ui/text/Font.h"

#include "engine/core/types/Type.h"
#include "engine/ui/text/FontFace.h"

namespace Engine {

ENGINE_TYPE(Font, Asset);
ENGINE_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic);

namespace {

constexpr const char* DefaultName = "DefaultFont";

Ref<Asset> LoadFont(const AssetFile& file)
{
    return Font::FromBytes(file.bytes);
}

const AssetLoader trueTypeLoader(".ttf", typeid(Font), &LoadFont);
const AssetLoader openTypeLoader(".otf", typeid(Font), &LoadFont);
const AssetLoader collectionLoader(".ttc", typeid(Font), &LoadFont);
// It has neither a face nor fallbacks, so its lookups go straight to the installed fonts.
const BuiltInAsset defaultFont(DefaultName, []() -> Ref<Asset> { return New<Font>(); });

} // namespace

void Font::Describe(Type<Font>& type)
{
    type.Field("fallbacks", &Font::fallbacks, TemplateOnly);
}

Ref<Font> Font::Default()
{
    return BuiltInAsset::Find<Font>(DefaultName);
}

Ref<Font> Font::FromBytes(ByteSpan bytes)
{
    const Ref<Font> font = New<Font>();
    font->_face = FontFace::FromBytes(bytes);
    if (!font->_face)
        throw std::runtime_error("not a TrueType or OpenType font");
    return font;
}

int Font::Advance(char32_t character, int fontSize) const
{
    float ems = 0;
    // A character may shape into several glyphs, so their advances are summed and rounded once:
    // 0.55 em at size 18 is 9.9, hence 10. Without any face the result is 0.
    if (const std::shared_ptr<FontFace> face = FaceFor(character))
        for (const ShapedGlyph& glyph : face->Shape({&character, 1}, 0, 1))
            ems += glyph.advance;
    return Math::RoundToInt(ems * static_cast<float>(fontSize));
}

std::shared_ptr<FontFace> Font::PrimaryFace() const
{
    if (_face)
        return _face;
    for (const Ref<Font>& fallback : fallbacks)
        if (fallback && fallback->_face)
            return fallback->_face;
    return FontFace::SystemFaceFor(U'A');
}

std::shared_ptr<FontFace> Font::FaceFor(char32_t character) const
{
    if (_face && _face->Has(character))
        return _face;
    // Looks only at each fallback's own face, not at its fallbacks, so fonts that name each other
    // cause no endless search.
    for (const Ref<Font>& fallback : fallbacks)
        if (fallback && fallback->_face && fallback->_face->Has(character))
            return fallback->_face;
    std::shared_ptr<FontFace> face = FontFace::SystemFaceFor(character);
    return face ? face : PrimaryFace();
}

} // namespace Engine
