#include "engine/ui/text/TextGenerator.h"

#include "engine/core/types/Type.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/ShapedText.h"

namespace Engine {

ENGINE_ENUM(HorizontalWrapMode, Wrap, Overflow);
ENGINE_ENUM(VerticalWrapMode, Truncate, Overflow);

namespace {

using Character = ShapedText::Character;
using Break = ShapedText::Break;

/// A text fits a rectangle that was sized for it, whatever the rounding on the way.
constexpr float FitTolerance = 0.02f;
/// Larger glyphs are stretched from pictures of this size.
constexpr float LargestPixelSize = 384;

/// Lengths are canvas units, downwards from the top of the text.
struct Line {
    int begin = 0, end = 0;
    float width = 0; ///< Without the blanks at its end.
    float top = 0, baseline = 0, bottom = 0;
};

} // namespace

struct TextGenerator::State {
    void Arrange();
    void BreakLines();
    int LineEnd(int begin) const;
    Line MeasureLine(int begin, int end, float top) const;
    bool Fits() const;
    Vector2 Size() const;
    Vector2 PenStart(const Line& line) const;
    void BuildVertices();
    void AddQuad(const Character& character, Vector2 pen);

    int Count() const { return static_cast<int>(shaped.Characters().size()); }
    int ShownCount() const { return lines.empty() ? 0 : lines.back().end; }
    float SizeOf(const Character& character) const { return character.style.size.value_or(fontSize); }
    bool IsBold(const Character& character) const { return character.style.bold || HasStyle(FontStyle::Bold); }
    bool HasStyle(FontStyle style) const
    {
        return settings.fontStyle == style || settings.fontStyle == FontStyle::BoldAndItalic;
    }
    float AdvanceOf(const Character& character) const
    {
        const float extra = IsBold(character) && character.advance > 0 ? FontFace::BoldWeight : 0;
        return (character.advance + extra) * SizeOf(character);
    }

    std::string text;
    TextSettings settings;
    ShapedText shaped;
    std::shared_ptr<FontFace> metrics;
    float fontSize = 0;
    std::vector<Line> lines;
    std::vector<UIVertex> vertices;
    std::optional<unsigned> atlasGeneration; ///< That the vertices were made for.
};

void TextGenerator::State::Arrange()
{
    const auto allowed = [](int size) { return Math::Clamp(size, 1, LargestFontSize); };
    const int smallest = allowed(settings.bestFit ? settings.bestFitMinSize : settings.fontSize);
    const int largest = settings.bestFit ? std::max(allowed(settings.bestFitMaxSize), smallest) : smallest;
    for (int size = largest; size >= smallest; --size) {
        fontSize = static_cast<float>(size);
        BreakLines();
        if (Fits())
            break;
    }
    atlasGeneration.reset();
}

void TextGenerator::State::BreakLines()
{
    lines.clear();
    if (!metrics)
        return;
    const bool truncates = settings.verticalOverflow == VerticalWrapMode::Truncate;
    const float pitch = (1 + metrics->LineGap() / (metrics->Ascent() + metrics->Descent())) * settings.lineSpacing;
    float top = 0;
    for (int begin = 0;;) {
        const Line line = MeasureLine(begin, LineEnd(begin), top);
        if (truncates && !(line.bottom <= settings.extents.y + FitTolerance))
            return;
        lines.push_back(line);
        // An empty line follows a line break at the very end.
        if (line.end == Count() && (begin == line.end || !shaped.EndsWithLineBreak()))
            return;
        top = line.top + (line.bottom - line.top) * pitch;
        begin = line.end;
    }
}

int TextGenerator::State::LineEnd(int begin) const
{
    const bool wraps = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    int wordStart = begin;
    int clusterStart = begin;
    float width = 0;
    for (int i = begin; i < Count(); ++i) {
        const Character& character = shaped.Characters()[i];
        if (i > begin && character.breakBefore == Break::Required)
            return i;
        if (character.breakBefore == Break::Allowed)
            wordStart = i;
        if (character.breakBefore != Break::Never)
            clusterStart = i;
        width += AdvanceOf(character);
        if (wraps && !character.isBlank && width > settings.extents.x + FitTolerance && clusterStart > begin)
            return wordStart > begin ? wordStart : clusterStart;
    }
    return Count();
}

Line TextGenerator::State::MeasureLine(int begin, int end, float top) const
{
    float size = begin == end ? fontSize : 0;
    float ascent = metrics->Ascent();
    float pen = 0;
    float width = 0;
    for (int i = begin; i < end; ++i) {
        const Character& character = shaped.Characters()[i];
        size = std::max(size, SizeOf(character));
        ascent = std::max(ascent, character.face->Ascent());
        pen += AdvanceOf(character);
        width = character.isBlank ? width : pen;
    }
    // A taller fallback font keeps clear of the line above. A first line is as tall in every language.
    if (begin > 0)
        top += (ascent - metrics->Ascent()) * size;
    const float baseline = top + metrics->Ascent() * size;
    return {begin, end, width, top, baseline, baseline + metrics->Descent() * size};
}

bool TextGenerator::State::Fits() const
{
    const Vector2 excess = Size() - settings.extents;
    return ShownCount() == Count() && excess.x <= FitTolerance && excess.y <= FitTolerance;
}

Vector2 TextGenerator::State::Size() const
{
    Vector2 size;
    for (const Line& line : lines)
        size = {std::max(size.x, line.width), line.bottom};
    return size;
}

Vector2 TextGenerator::State::PenStart(const Line& line) const
{
    const Vector2 extents = settings.extents;
    const Vector2 alignment = AlignmentOf(settings.alignment);
    const float top = (1 - settings.pivot.y) * extents.y - (extents.y - lines.back().bottom) * alignment.y;
    return {(extents.x - line.width) * alignment.x - settings.pivot.x * extents.x, top - line.baseline};
}

void TextGenerator::State::BuildVertices()
{
    atlasGeneration = GlyphAtlas::Generation();
    vertices.clear();
    for (const Line& line : lines) {
        Vector2 pen = PenStart(line);
        for (int i = line.begin; i < line.end; ++i) {
            const Character& character = shaped.Characters()[i];
            if (!character.isBlank)
                AddQuad(character, pen * settings.pixelsPerUnit);
            pen.x += AdvanceOf(character);
        }
    }
}

void TextGenerator::State::AddQuad(const Character& character, Vector2 pen)
{
    const float pixelSize = SizeOf(character) * settings.pixelsPerUnit;
    const float drawnSize = Math::Clamp(pixelSize, 1, LargestPixelSize);
    const GlyphAtlas::Entry entry =
        GlyphAtlas::Current().Find(*character.face, shaped.GlyphsOf(character), drawnSize, IsBold(character),
                                   character.style.italic || HasStyle(FontStyle::Italic));
    const float stretch = pixelSize / drawnSize;
    const Vector2 origin{std::floor(pen.x + 0.5f), std::floor(pen.y + 0.5f)};
    const Rect area = Rect::FromMinMax(origin + entry.area.Min() * stretch, origin + entry.area.Max() * stretch);

    Color32 color = settings.color;
    if (const std::optional<Color32> own = character.style.color)
        color = {own->r, own->g, own->b, static_cast<std::uint8_t>(own->a * color.a / 255)};
    for (UIVertex vertex : UIVertex::Quad(area, color, entry.uv)) {
        vertex.character = character.source;
        vertices.push_back(vertex);
    }
}

TextGenerator::TextGenerator() = default;
TextGenerator::~TextGenerator() = default;

TextGenerator::State& TextGenerator::GetState() const
{
    if (!_state)
        _state = std::make_unique<State>();
    return *_state;
}

int TextGenerator::CountCharacters(std::string_view text)
{
    return static_cast<int>(Strings::ToUtf32(text).size());
}

void TextGenerator::Populate(std::string_view text, const TextSettings& settings)
{
    State& state = GetState();
    if (text != state.text || settings.font != state.settings.font || settings.richText != state.settings.richText) {
        state.text = text;
        state.shaped = settings.font ? ShapedText(text, *settings.font, settings.richText) : ShapedText();
        state.metrics = settings.font ? settings.font->PrimaryFace() : nullptr;
    } else if (settings == state.settings) {
        return;
    }
    state.settings = settings;
    state.Arrange();
}

std::span<const UIVertex> TextGenerator::Vertices()
{
    State& state = GetState();
    // The atlas may start again halfway through; within a frame it can do so only as often as it can grow.
    while (state.atlasGeneration != GlyphAtlas::Generation())
        state.BuildVertices();
    return state.vertices;
}

int TextGenerator::VisibleCharacterCount() const
{
    const State& state = GetState();
    if (state.ShownCount() == state.Count())
        return state.shaped.SourceLength();
    return state.lines.empty() ? 0 : state.shaped.Characters()[state.ShownCount()].source;
}

int TextGenerator::LineCount() const
{
    return static_cast<int>(GetState().lines.size());
}

Vector2 TextGenerator::Size() const
{
    return GetState().Size();
}

Rect TextGenerator::CaretAt(int character) const
{
    const State& state = GetState();
    const std::vector<Character>& characters = state.shaped.Characters();
    for (const Line& line : state.lines) {
        if (&line != &state.lines.back() && line.end < state.Count() && characters[line.end].source <= character)
            continue;
        Vector2 pen = state.PenStart(line);
        for (int i = line.begin; i < line.end && characters[i].source < character; ++i)
            pen.x += state.AdvanceOf(characters[i]);
        return {pen.x, pen.y + line.baseline - line.bottom, 0, line.bottom - line.top};
    }
    return {};
}

} // namespace Engine
