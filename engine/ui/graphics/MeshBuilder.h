#pragma once

#include "engine/core/Object.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Geometry.h"

#include <array>
#include <span>
#include <vector>

namespace Engine {

struct UIVertex {
    static UIVertex Lerp(const UIVertex& a, const UIVertex& b, float t);
    static std::array<UIVertex, 4> Quad(Rect area, Color32 color, Rect uv);

    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0, uv1, uv2, uv3;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    int character = -1; ///< Of a glyph: its character's index in the text, in code points, tags included.
};

/// A graphic's mesh, in its local space. A quad's vertices are top left, top right, bottom right, bottom left; its six
/// entries in the triangle stream are TL, TR, BR, BR, BL, TL. Indexes out of range throw.
class MeshBuilder : public Object {
public:
    static void Describe(Type<MeshBuilder>& type);

    void Clear();
    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    int IndexCount() const { return static_cast<int>(_indices.size()); }
    const UIVertex& GetVertex(int index) const;
    void SetVertex(int index, const UIVertex& vertex);
    void AddVertex(const UIVertex& vertex) { _vertices.push_back(vertex); }
    void AddTriangle(int a, int b, int c);
    void AddQuad(std::span<const UIVertex, 4> quad);
    void AddQuad(Rect area, Color32 color, Rect uv);

    /// Three vertices for each triangle.
    std::vector<UIVertex> TriangleStream() const;
    void AddTriangleStream(std::span<const UIVertex> stream);

    std::span<UIVertex> Vertices() { return _vertices; }
    std::span<const UIVertex> Vertices() const { return _vertices; }
    std::span<const int> Indices() const { return _indices; }

private:
    int Checked(int index) const;

    std::vector<UIVertex> _vertices;
    std::vector<int> _indices;
};

} // namespace Engine
