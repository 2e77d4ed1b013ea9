/*
 * Recolours a text glyph by glyph by rebuilding its mesh. ModifyMesh takes the triangles out,
 * clears the mesh and hands two opposite edges of each glyph to AddBands, which walks the colour
 * keys from one edge to the other and adds a quad for each step. No state is kept between meshes,
 * so the result depends only on the incoming mesh and the fields.
 */
#include "ui/richtext/GradientColor.h"

#include "engine/Engine.h"
#include "ui/richtext/GlyphQuad.h"

using Engine::Color32;
using Engine::UIVertex;
using GlyphQuad::StreamLength;

namespace {

/// By 256ths, so white times white is 254.
Color32 Multiply(Color32 x, Color32 y)
{
    // The product is worked out in int and is at most 254 after the shift, so it fits the byte:
    // 255 by 128 gives 127.
    const auto product = [](int a, int b) { return static_cast<std::uint8_t>(a * b >> 8); };
    return {product(x.r, y.r), product(x.g, y.g), product(x.b, y.b), product(x.a, y.a)};
}

UIVertex CreateVertexByTime(const UIVertex& from, const UIVertex& to, float time)
{
    UIVertex vertex = UIVertex::Lerp(from, to, time);
    // Corners made by a cut carry no uv2 and uv3, while the glyph's own corners keep theirs.
    vertex.uv2 = vertex.uv3 = {};
    return vertex;
}

} // namespace

ENGINE_TYPE(GradientColor, Engine::MeshEffect);

void GradientColor::Describe(Engine::Type<GradientColor>& type)
{
    type.Field("gradient", &GradientColor::gradient)
        .Field("isVertical", &GradientColor::isVertical)
        .Field("isMultiplyTextColor", &GradientColor::isMultiplyTextColor);
}

void GradientColor::ModifyMesh(Engine::MeshBuilder& mesh)
{
    if (!IsActive())
        return;
    // This has to be a copy taken before Clear, since the corner references below point into it
    // while the mesh is refilled.
    const std::vector<UIVertex> stream = mesh.TriangleStream();
    mesh.Clear();
    for (std::size_t glyph = 0; glyph + StreamLength <= stream.size(); glyph += StreamLength) {
        const UIVertex& topLeft = stream[glyph];
        const UIVertex& topRight = stream[glyph + 1];
        // Entries 3 and 5 only repeat the bottom right and top left corners, so they are skipped.
        const UIVertex& bottomRight = stream[glyph + 2];
        const UIVertex& bottomLeft = stream[glyph + 4];
        if (isVertical)
            AddBands(mesh, {topLeft, topRight}, {bottomLeft, bottomRight});
        else
            AddBands(mesh, {topLeft, bottomLeft}, {topRight, bottomRight});
    }
}

// `start` is a copy that moves along from cut to cut; `far` stays untinted, so that each cut
// interpolates towards the glyph's own corners. Fewer than two keys add no band, and the glyph is
// then not drawn.
void GradientColor::AddBands(Engine::MeshBuilder& mesh, Edge start, const Edge& far) const
{
    const std::vector<Engine::Gradient::ColorKey>& keys = gradient.colorKeys;
    if (keys.empty())
        return;
    start = Tinted(start, keys.front().color);
    // Keys at 0, 0.5, 0.8 and 1 cut the glyph at 0.5 and then at 0.5 + 0.8 * 0.5 = 0.9. The times
    // of the first and last key are not read, as those two lie on the glyph's edges.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // A key's time is a share of what the earlier keys have left of the glyph.
        const Edge end = i + 1 == keys.size() ? Tinted(far, keys[i].color) : CutAt(start, far, keys[i].time);
        mesh.AddTriangleStream(std::array{start[0], start[1], end[1], end[1], end[0], start[0]});
        start = end;
    }
}

GradientColor::Edge GradientColor::Tinted(Edge edge, Color color) const
{
    for (UIVertex& vertex : edge)
        vertex.color = isMultiplyTextColor ? Multiply(vertex.color, Color32::From(color)) : Color32::From(color);
    return edge;
}

GradientColor::Edge GradientColor::CutAt(const Edge& start, const Edge& far, float time) const
{
    return Tinted({CreateVertexByTime(start[0], far[0], time), CreateVertexByTime(start[1], far[1], time)},
                  gradient.Evaluate(time));
}
