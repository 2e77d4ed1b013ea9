#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/math/Matrix4.h"
#include "engine/graphics/gl/GlObject.h"

#include <array>

namespace Engine {

struct Vertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Vector2 uv1, uv2, uv3;
};

struct BoneWeights {
    std::array<std::uint8_t, 4> bones{};
    Vector4 weights{1, 0, 0, 0};
};

/// A run of a mesh's indices.
struct IndexRange {
    int first = 0;
    int count = 0;
};

/// Triangles, whose fronts are clockwise. Fill the fields, then call Apply; refilling allocates nothing.
///
/// Built in: "Cube", "Sphere", "Cylinder" and "Capsule" (1 wide; the last two 2 tall), "Quad" (1 x 1, facing -z) and
/// "Plane" (10 x 10, facing up). A glTF file is mirrored in x as it loads.
class Mesh : public Asset {
public:
    static constexpr int MaxBones = 256;

    static void Describe(Type<Mesh>& type);
    /// Null for an unknown name.
    static Ref<Mesh> BuiltIn(std::string_view name) { return BuiltInAsset::Find<Mesh>(name); }
    /// `uvs` may be short or empty. Throws as Apply does.
    static Ref<Mesh> Create(std::span<const Vector3> positions, std::span<const Vector2> uvs,
                            std::span<const std::uint32_t> triangles);

    void Clear();
    /// The corners in clockwise order.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    /// A rectangle in the plane z = 0 that faces -z.
    void AddRect(Rect rect, Rect uv = {0, 0, 1, 1}, Color32 color = {255, 255, 255, 255});
    void RecalculateNormals();
    /// Takes over the changes and works out the bounds. Throws when an index or a range is out of bounds.
    void Apply();

    const Bounds& GetBounds() const { return _bounds; }
    int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    /// Empty when there is no such submesh.
    IndexRange SubMesh(int index) const;
    std::vector<Vector3> Positions() const;
    std::vector<Vector2> Uvs() const;

    void OnLoaded() override;
    /// For the drawing code: brings it up to date, binds it and answers how many indices can be drawn.
    int Bind();

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<IndexRange> subMeshes; ///< Empty: all the indices are one.
    std::vector<BoneWeights> skin;     ///< Empty, or one for each vertex.
    std::vector<Matrix4> bindPoses;    ///< For each bone, from the mesh's space to the bone's.
    std::vector<std::string> boneNames;

private:
    void OnUnload() override;
    void Validate() const;
    void Upload();

    Bounds _bounds;
    Gl::GlObject _vertexArray, _vertexBuffer, _skinBuffer, _indexBuffer;
    int _uploadedIndices = 0;
    bool _uploadPending = false;
};

} // namespace Engine
