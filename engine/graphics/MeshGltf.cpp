/*
 * Turns a parsed glTF model into a single Mesh and registers that loader for both file extensions.
 * Primitives are appended one after another to shared vertex, skin and index arrays, so each step
 * needs the vertex count from before its own primitive. Positions, normals and bind poses pass
 * through Mirror, and texture coordinates and triangle order are flipped to match. Bones and
 * missing normals are handled once the primitives are in, and the mesh is applied last.
 */
#include "engine/assets/Gltf.h"
#include "engine/graphics/Mesh.h"

#include <fmt/format.h>

namespace Engine {
namespace {

using Gltf::Accessor;
using Gltf::At;

/// glTF is right-handed.
const Matrix4 Mirror{{{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

/// Each primitive of each of the file's meshes becomes a submesh, in its own mesh's space.
class GltfMeshReader {
public:
    explicit GltfMeshReader(const tinygltf::Model& model) : _model(model) {}

    Ref<Mesh> Read()
    {
        for (const tinygltf::Mesh& mesh : _model.meshes)
            for (const tinygltf::Primitive& primitive : mesh.primitives)
                AddPrimitive(primitive);
        if (_mesh->vertices.empty())
            throw std::runtime_error("the file has no mesh");
        // AddSkin sizes the array only up to its own primitive, so unskinned primitives after the
        // last skinned one would leave it shorter than the vertices.
        if (!_mesh->skin.empty())
            _mesh->skin.resize(_mesh->vertices.size());
        if (!_model.skins.empty())
            ReadBones(_model.skins.front());
        // One primitive without normals is enough to get here, and the call is for the whole mesh,
        // not for that primitive.
        if (_lacksNormals)
            _mesh->RecalculateNormals();
        _mesh->Apply();
        return _mesh;
    }

private:
    std::optional<Accessor> Attribute(const tinygltf::Primitive& primitive, const std::string& name) const
    {
        const auto found = primitive.attributes.find(name);
        if (found == primitive.attributes.end())
            return {};
        return Accessor(_model, found->second);
    }

    // The vertices go in first: AddSkin and AddTriangles take whatever lies beyond `first` as this
    // primitive's own.
    void AddPrimitive(const tinygltf::Primitive& primitive)
    {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
            throw std::runtime_error("only triangles are supported");
        const std::size_t first = _mesh->vertices.size();
        AddVertices(primitive);
        AddSkin(primitive, first);
        AddTriangles(primitive, first);
    }

    void AddVertices(const tinygltf::Primitive& primitive)
    {
        const auto positions = Attribute(primitive, "POSITION");
        const auto normals = Attribute(primitive, "NORMAL");
        const auto uvs = Attribute(primitive, "TEXCOORD_0");
        const auto colors = Attribute(primitive, "COLOR_0");
        if (!positions)
            throw std::runtime_error("a primitive has no positions");
        _lacksNormals |= !normals;
        for (std::size_t i = 0; i < positions->Count(); ++i) {
            Vertex& vertex = _mesh->vertices.emplace_back();
            vertex.position = Mirror.TransformPoint(positions->Vector(i).XYZ());
            if (normals)
                vertex.normal = Mirror.TransformVector(normals->Vector(i).XYZ());
            // glTF puts the texture origin at the top left, so v is turned over: 0.25 becomes
            // 0.75.
            if (uvs)
                vertex.uv = {uvs->Vector(i).x, 1 - uvs->Vector(i).y};
            if (colors)
                vertex.color = Color32::From(Color::From(colors->Vector(i)));
        }
    }

    void AddSkin(const tinygltf::Primitive& primitive, std::size_t first)
    {
        const auto joints = Attribute(primitive, "JOINTS_0");
        const auto weights = Attribute(primitive, "WEIGHTS_0");
        // Joints without weights, or weights without joints, count as no skin at all.
        if (!joints || !weights)
            return;
        _mesh->skin.resize(_mesh->vertices.size());
        // With 100 vertices before this primitive and 150 now, i runs from 0 to 49 and fills
        // entries 100 to 149. Earlier unskinned primitives keep the default entries that the
        // resize gave them.
        for (std::size_t i = 0; first + i < _mesh->skin.size(); ++i) {
            BoneWeights& skin = _mesh->skin[first + i];
            skin.weights = weights->Vector(i);
            for (int bone = 0; bone < 4; ++bone)
                skin.bones[bone] = Math::ToInt<std::uint8_t>(joints->Number(i, bone));
        }
    }

    void AddTriangles(const tinygltf::Primitive& primitive, std::size_t firstVertex)
    {
        // A negative index means that the primitive has no index accessor; its vertices are then
        // taken in order. The count is rounded down to whole triangles, so 8 indices give 6.
        const auto indices = primitive.indices >= 0 ? std::optional(Accessor(_model, primitive.indices)) : std::nullopt;
        const std::size_t count = (indices ? indices->Count() : _mesh->vertices.size() - firstVertex) / 3 * 3;
        // This must come before the loop, while the size of the index array is still the start of
        // the submesh.
        _mesh->subMeshes.push_back({static_cast<int>(_mesh->indices.size()), static_cast<int>(count)});
        for (std::size_t triangle = 0; triangle < count; triangle += 3) {
            // Fronts are counter-clockwise in the file.
            for (const std::size_t corner : {triangle, triangle + 2, triangle + 1}) {
                // Indices in the file count from the primitive's own first vertex: index 5 of a
                // primitive that starts at vertex 100 becomes 105.
                const double index = indices ? indices->Number(corner) : static_cast<double>(corner);
                _mesh->indices.push_back(Math::ToInt<std::uint32_t>(index + static_cast<double>(firstVertex)));
            }
        }
    }

    // Bones keep the order of the skin's joints, because the joint numbers stored by AddSkin are
    // positions in that list.
    void ReadBones(const tinygltf::Skin& skin)
    {
        if (skin.joints.size() > Mesh::MaxBones)
            throw std::runtime_error(fmt::format("a mesh has at most {} bones", Mesh::MaxBones));
        for (std::size_t bone = 0; bone < skin.joints.size(); ++bone) {
            Matrix4 bindPose;
            // The matrices are stored by column, four numbers each, so column 2 starts at number
            // 8. Without inverse bind matrices the body never runs and the pose stays a default
            // Matrix4.
            for (int column = 0; column < 4 && skin.inverseBindMatrices >= 0; ++column)
                bindPose.columns[column] = Accessor(_model, skin.inverseBindMatrices).Vector(bone, column * 4);
            // Mirror is its own inverse. The right-hand one takes a mirrored vertex back to the
            // file's space, where the bind pose holds, and the left-hand one mirrors the result.
            _mesh->bindPoses.push_back(Mirror * bindPose * Mirror);
            _mesh->boneNames.push_back(At(_model.nodes, skin.joints[bone], "node").name);
        }
    }

    // Only a reference, so the model must outlive the reader; LoadMesh keeps it in a local until
    // Read returns.
    const tinygltf::Model& _model;
    Ref<Mesh> _mesh = New<Mesh>();
    bool _lacksNormals = false;
};

Ref<Asset> LoadMesh(const AssetFile& file)
{
    const tinygltf::Model model = Gltf::Parse(file.bytes);
    return GltfMeshReader(model).Read();
}

// Both extensions share one function, which hands the parser the bytes and not the extension.
const AssetLoader textLoader(".gltf", typeid(Mesh), &LoadMesh);
const AssetLoader binaryLoader(".glb", typeid(Mesh), &LoadMesh);

} // namespace
} // namespace Engine
