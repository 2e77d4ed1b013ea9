/*
 * Builds a mesh as a vertex list plus an index list in which three entries make a triangle. A quad
 * stores four vertices and six indexes, while a triangle stream repeats shared corners. A mesh
 * rewritten through the stream must be cleared in between, because adding a stream appends.
 */
#include "engine/ui/graphics/MeshBuilder.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(MeshBuilder);

UIVertex UIVertex::Lerp(const UIVertex& a, const UIVertex& b, float t)
{
    // The character index has no halfway value, so the result takes that of `a`.
    return {Vector3::Lerp(a.position, b.position, t),
            Color32::From(Color::Lerp(a.color.ToColor(), b.color.ToColor(), t)),
            Vector2::Lerp(a.uv0, b.uv0, t),
            Vector2::Lerp(a.uv1, b.uv1, t),
            Vector2::Lerp(a.uv2, b.uv2, t),
            Vector2::Lerp(a.uv3, b.uv3, t),
            Vector3::Lerp(a.normal, b.normal, t),
            Vector4::Lerp(a.tangent, b.tangent, t),
            a.character};
}

std::array<UIVertex, 4> UIVertex::Quad(Rect area, Color32 color, Rect uv)
{
    const auto corner = [&](float x, float y) {
        return UIVertex{
            {area.x + area.width * x, area.y + area.height * y, 0}, color, {uv.x + uv.width * x, uv.y + uv.height * y}};
    };
    // With y pointing up, corner(0, 1) is the top left.
    return {corner(0, 1), corner(1, 1), corner(1, 0), corner(0, 0)};
}

void MeshBuilder::Describe(Type<MeshBuilder>& type)
{
    type.Property("currentVertCount", &MeshBuilder::VertexCount)
        .Property("currentIndexCount", &MeshBuilder::IndexCount);
}

void MeshBuilder::Clear()
{
    _vertices.clear();
    _indices.clear();
}

const UIVertex& MeshBuilder::GetVertex(int index) const
{
    return _vertices[Checked(index)];
}

void MeshBuilder::SetVertex(int index, const UIVertex& vertex)
{
    _vertices[Checked(index)] = vertex;
}

void MeshBuilder::AddTriangle(int a, int b, int c)
{
    // The three checks run before the insertion, so a bad index leaves the list unchanged.
    _indices.insert(_indices.end(), {Checked(a), Checked(b), Checked(c)});
}

void MeshBuilder::AddQuad(std::span<const UIVertex, 4> quad)
{
    // Taken before the insertion: with 4 vertices present, the triangles become 4, 5, 6 and 6, 7,
    // 4.
    const int first = VertexCount();
    _vertices.insert(_vertices.end(), quad.begin(), quad.end());
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void MeshBuilder::AddQuad(Rect area, Color32 color, Rect uv)
{
    AddQuad(UIVertex::Quad(area, color, uv));
}

std::vector<UIVertex> MeshBuilder::TriangleStream() const
{
    std::vector<UIVertex> stream;
    stream.reserve(_indices.size());
    for (const int index : _indices)
        stream.push_back(_vertices[index]);
    return stream;
}

void MeshBuilder::AddTriangleStream(std::span<const UIVertex> stream)
{
    const int first = VertexCount();
    _vertices.insert(_vertices.end(), stream.begin(), stream.end());
    // One or two vertices left over at the end stay in the list without a triangle.
    for (int i = first; i + 2 < VertexCount(); i += 3)
        AddTriangle(i, i + 1, i + 2);
}

int MeshBuilder::Checked(int index) const
{
    if (index < 0 || index >= VertexCount())
        ThrowOutOfRange(index, VertexCount());
    return index;
}

} // namespace Engine
