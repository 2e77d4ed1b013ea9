/*
 * Opens a font from one block of bytes that HarfBuzz and FreeType share, shapes text with the
 * former and draws glyphs with the latter. Shaping gives glyph ids and lengths in ems, independent
 * of size; drawing takes ids with positions in ems and a pixel size. Drawing changes the size and
 * the glyph slot of the shared FreeType face, so a loaded outline must be used before the next one
 * is loaded.
 */
#include "engine/ui/text/FontFace.h"

#include <algorithm>
#include <ft2build.h>
#include <optional>
#include <utility>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

namespace Engine {

namespace {

/// FreeType counts 64ths of a pixel, and matrices in 65536ths.
constexpr float SubPixels = 64;
constexpr FT_Fixed FixedOne = 0x10000;
// Moves a point right by a fifth of its height: 10 pixels above the baseline it shifts by 2, and
// on the baseline it stays.
constexpr FT_Matrix ItalicSlant{FixedOne, FixedOne / 5, 0, FixedOne};
/// A damaged font may claim glyphs of any size.
constexpr FT_Pos LargestBitmap = 1000;

int nextId = 0;

// Each face holds a share, so the library is closed only after the last face is gone, even at
// program exit.
std::shared_ptr<FT_LibraryRec_> Library()
{
    static const std::shared_ptr<FT_LibraryRec_> library = [] {
        FT_Library opened = nullptr;
        FT_Init_FreeType(&opened);
        return std::shared_ptr<FT_LibraryRec_>(opened, FT_Done_FreeType);
    }();
    return library;
}

/// Valid until the face loads another glyph. Null when there is nothing to draw.
FT_Outline* LoadOutline(FT_Face face, const PlacedGlyph& glyph, float pixelSize, bool bold, bool italic)
{
    if (FT_Load_Glyph(face, glyph.id, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0)
        return nullptr;
    FT_Outline* outline = &face->glyph->outline;
    const float em = pixelSize * SubPixels;
    // At 20 pixels an em is 1280 units, so the strength is 51, about 0.8 of a pixel.
    if (bold)
        FT_Outline_Embolden(outline, Math::RoundToInt(em * FontFace::BoldWeight));
    FT_Outline_Translate(outline, Math::RoundToInt(glyph.position.x * em), Math::RoundToInt(glyph.position.y * em));
    // Slanted after it is placed, so that the lean is measured from the pen's baseline and a
    // raised glyph shifts with its height.
    if (italic)
        FT_Outline_Transform(outline, &ItalicSlant);
    return outline;
}

} // namespace

struct FontFace::Handles {
    // The faces go before the blob whose bytes they read, and the library, being a member, goes
    // after this body. The calls accept null, as happens when Open gives up halfway.
    ~Handles()
    {
        FT_Done_Face(face);
        hb_font_destroy(font);
        hb_blob_destroy(blob);
    }

    std::shared_ptr<FT_LibraryRec_> library = Library();
    hb_blob_t* blob = nullptr;
    hb_font_t* font = nullptr;
    FT_Face face = nullptr;
};

std::shared_ptr<FontFace> FontFace::FromBytes(ByteSpan bytes)
{
    auto handles = std::make_unique<Handles>();
    // Duplicated, so the caller's bytes need not outlive this call.
    handles->blob = hb_blob_create(AsText(bytes).data(), bytes.size(), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
    return Open(std::move(handles));
}

std::shared_ptr<FontFace> FontFace::FromFile(const std::string& path)
{
    auto handles = std::make_unique<Handles>();
    handles->blob = hb_blob_create_from_file(path.c_str());
    return Open(std::move(handles));
}

std::shared_ptr<FontFace> FontFace::Open(std::unique_ptr<Handles> handles)
{
    unsigned size = 0;
    const auto* data = reinterpret_cast<const FT_Byte*>(hb_blob_get_data(handles->blob, &size));
    // FreeType reads from the blob without copying it, so the blob must live as long as the face.
    // Zero units per em are refused because later code divides by them.
    if (!data || FT_New_Memory_Face(handles->library.get(), data, size, 0, &handles->face) != 0 ||
        !FT_IS_SCALABLE(handles->face) || !FT_IS_SFNT(handles->face) || handles->face->units_per_EM == 0)
        return nullptr;
    hb_face_t* face = hb_face_create(handles->blob, 0);
    // The font keeps its own reference to the face. Its scale is left at the default, the units
    // per em, which is why Shape divides by them.
    handles->font = hb_font_create(face);
    hb_face_destroy(face);
    return std::shared_ptr<FontFace>(new FontFace(std::move(handles)));
}

FontFace::FontFace(std::unique_ptr<Handles> handles) : _handles(std::move(handles)), _id(++nextId)
{
    const FT_FaceRec& face = *_handles->face;
    const float em = face.units_per_EM;
    _ascent = std::abs(face.ascender / em);
    _descent = std::abs(face.descender / em);
    // With 1000 units per em, ascender 800, descender -200 and height 1200, the gap is 0.2. A
    // height smaller than the two together gives 0.
    _lineGap = std::max(face.height / em - _ascent - _descent, 0.0f);
}

FontFace::~FontFace() = default;

bool FontFace::StartsOtherScript(char32_t character, unsigned& script)
{
    const hb_script_t own = hb_unicode_script(hb_unicode_funcs_get_default(), character);
    // Spaces, digits and combining marks join the run they stand in, and leave the script as it
    // was.
    if (own == HB_SCRIPT_COMMON || own == HB_SCRIPT_INHERITED || own == HB_SCRIPT_UNKNOWN)
        return false;
    const unsigned before = std::exchange(script, own);
    // The first real script only sets the state. In Latin, space, Cyrillic, the Cyrillic letter is
    // the one that returns true.
    return before != 0 && before != script;
}

bool FontFace::Has(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(_handles->font, character, &glyph);
}

std::vector<ShapedGlyph> FontFace::Shape(std::u32string_view text, int begin, int end) const
{
    // Every character keeps a glyph of its own, so that effects can count them.
    static const hb_feature_t features[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}};

    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    // The whole text is passed with a range, so HarfBuzz sees the neighbouring characters, and
    // clusters count from the start of the text, not from `begin`.
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), begin, end - begin);
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    // Left unset, the language would come from the machine's locale.
    hb_buffer_set_language(buffer.get(), hb_language_from_string("und", -1));
    // Direction and language are already set, so this fills in only the script.
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(_handles->font, buffer.get(), features, std::size(features));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    const auto ems = [&](hb_position_t units) { return static_cast<float>(units) / _handles->face->units_per_EM; };
    std::vector<ShapedGlyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i)
        glyphs[i] = {infos[i].codepoint, static_cast<int>(infos[i].cluster),
                     Vector2{ems(places[i].x_offset), ems(places[i].y_offset)}, ems(places[i].x_advance)};
    return glyphs;
}

GlyphBitmap FontFace::Draw(std::span<const PlacedGlyph> glyphs, float pixelSize, bool bold, bool italic) const
{
    FT_Face face = _handles->face;
    FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_NOMINAL, 0, Math::RoundToInt(pixelSize * SubPixels), 0, 0};
    if (FT_Request_Size(face, &request) != 0)
        return {};

    // The first pass only measures. The outlines are loaded again for drawing, because the face
    // holds one glyph at a time.
    std::optional<FT_BBox> box;
    for (const PlacedGlyph& glyph : glyphs) {
        if (const FT_Outline* outline = LoadOutline(face, glyph, pixelSize, bold, italic)) {
            FT_BBox own;
            FT_Outline_Get_CBox(outline, &own);
            const FT_BBox other = box.value_or(own);
            box = {std::min(own.xMin, other.xMin), std::min(own.yMin, other.yMin), std::max(own.xMax, other.xMax),
                   std::max(own.yMax, other.yMax)};
        }
    }
    if (!box)
        return {};
    // The shift rounds down, also below zero, and adding 63 first rounds up. A box from -10 to 130
    // gives left -1 and right 3, so 4 pixels.
    const FT_Pos left = box->xMin >> 6;
    const FT_Pos bottom = box->yMin >> 6;
    GlyphBitmap result{{static_cast<int>(left), static_cast<int>(bottom)},
                       {static_cast<int>(std::min(((box->xMax + 63) >> 6) - left, LargestBitmap)),
                        static_cast<int>(std::min(((box->yMax + 63) >> 6) - bottom, LargestBitmap))}};
    result.pixels.resize(static_cast<std::size_t>(result.size.x) * result.size.y);

    // The negative pitch makes FreeType write the bottom row first, as GlyphBitmap expects.
    FT_Bitmap target{.rows = static_cast<unsigned>(result.size.y),
                     .width = static_cast<unsigned>(result.size.x),
                     .pitch = -result.size.x,
                     .buffer = result.pixels.data(),
                     .num_grays = 256,
                     .pixel_mode = FT_PIXEL_MODE_GRAY};
    for (const PlacedGlyph& glyph : glyphs) {
        if (FT_Outline* outline = LoadOutline(face, glyph, pixelSize, bold, italic)) {
            // Brings the box's bottom left pixel to the bitmap's origin; all glyphs get the same
            // shift, so their spacing stays.
            FT_Outline_Translate(outline, -left * 64, -bottom * 64);
            FT_Outline_Get_Bitmap(_handles->library.get(), outline, &target);
        }
    }
    return result;
}

} // namespace Engine
