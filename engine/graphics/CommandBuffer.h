#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/PropertyBlock.h"

namespace Engine {

/// As a pass number: each pass in turn, but for shadow passes.
inline constexpr int AllPasses = -1;

/// Draws that are replayed at every render of the camera or light that holds the buffer, until it is cleared.
/// Matrices and property blocks are copied as they are recorded, into storage that is reused; meshes and materials are
/// read at replay. A draw whose mesh or material is absent draws nothing.
class CommandBuffer : public Object {
public:
    struct Command {
        Ref<Mesh> mesh;
        Ref<Material> material;
        int subMesh = 0;
        int pass = AllPasses;
        bool instanced = false;
        std::vector<Matrix4> matrices;
        PropertyBlock block;
    };

    void Clear();
    void DrawMesh(Ref<Mesh> mesh, const Matrix4& toWorld, Ref<Material> material, int subMesh = 0, int pass = AllPasses,
                  const PropertyBlock* block = nullptr);
    /// Any number of matrices; none records nothing.
    void DrawMeshInstanced(Ref<Mesh> mesh, int subMesh, Ref<Material> material, int pass,
                           std::span<const Matrix4> matrices, const PropertyBlock* block = nullptr);

    std::span<const Command> Commands() const { return {_commands.data(), _count}; }

private:
    Command& Record(Ref<Mesh> mesh, int subMesh, Ref<Material> material, int pass, std::span<const Matrix4> matrices,
                    const PropertyBlock* block);

    std::vector<Command> _commands; ///< Those from `_count` on are spare storage.
    std::size_t _count = 0;
};

} // namespace Engine
