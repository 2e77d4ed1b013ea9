/*
 * Spreads or tightens the glyphs of a finished text mesh by `spacing` while each line keeps its
 * alignment. The mesh is flattened to a triangle stream, `FindLines` groups that into lines, and
 * `ModifyMesh` shifts the glyphs and rebuilds the mesh.
 */
#include "ui/richtext/CharSpacing.h"

#include "engine/Engine.h"
#include "engine/ui/text/Text.h"
#include "ui/richtext/GlyphQuad.h"

using Engine::UIVertex;
using GlyphQuad::StreamLength;

namespace {

using Glyph = std::span<UIVertex>;
using Line = std::vector<Glyph>;

// Such a glyph covers no area; counted as a place, it would widen the line by one more gap.
bool IsDegenerate(Glyph glyph)
{
    const Vector3 first = glyph.front().position;
    return std::ranges::all_of(glyph, [&](const UIVertex& v) { return v.position.XY() == first.XY(); });
}

/// A glyph opens a line when it lies wholly below the first glyph of the line before.
std::vector<Line> FindLines(std::span<UIVertex> stream)
{
    // One line exists from the start, so `back()` is valid. It may stay empty, which shifts
    // nothing.
    std::vector<Line> lines(1);
    float lineBottom = 0;
    float lineTop = 0;
    for (; std::ssize(stream) >= StreamLength; stream = stream.subspan(StreamLength)) {
        const Glyph glyph = stream.first(StreamLength);
        if (IsDegenerate(glyph))
            continue;
        const auto [lowest, highest] = std::ranges::minmax(glyph, {}, [](const UIVertex& v) { return v.position.y; });
        // If the line's first glyph spans -20 to 0, one whose top is -24 opens a new line, while
        // one whose top is -15 stays.
        const bool opensLine = highest.position.y < lineBottom;
        if (opensLine)
            lines.emplace_back();
        if (opensLine || (lineBottom == 0 && lineTop == 0)) {
            lineBottom = lowest.position.y;
            lineTop = highest.position.y;
        }
        lines.back().push_back(glyph);
    }
    return lines;
}

} // namespace

ENGINE_TYPE(CharSpacing, Engine::MeshEffect);

void CharSpacing::Describe(Engine::Type<CharSpacing>& type)
{
    type.Field("spacing", &CharSpacing::spacing);
}

void CharSpacing::ModifyMesh(Engine::MeshBuilder& mesh)
{
    const Ref<Engine::Text> text = GetComponent<Engine::Text>();
    if (!IsActive() || !text)
        return;
    const float alignment = Engine::AlignmentOf(text->Alignment()).x;
    std::vector<UIVertex> stream = mesh.TriangleStream();
    for (const Line& line : FindLines(stream)) {
        // The place that does not move: 0 is the first glyph, 1 the last. Five glyphs at 0.5 give
        // place 2, so a spacing of 4 shifts them by -8, -4, 0, 4 and 8.
        const float fixedPlace = (static_cast<float>(line.size()) - 1) * alignment;
        for (std::size_t place = 0; place < line.size(); ++place)
            for (UIVertex& vertex : line[place])
                vertex.position.x += spacing * (static_cast<float>(place) - fixedPlace);
    }
    // The glyphs are views into `stream`, which thus holds the moved vertices; uncleared, the old
    // triangles would remain beside them.
    mesh.Clear();
    mesh.AddTriangleStream(stream);
}
