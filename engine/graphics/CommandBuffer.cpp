/*
 * Records mesh draws into a list whose entries are reused after Clear. Both draw methods go
 * through Record and then set `instanced` themselves.
 */
#include "engine/graphics/CommandBuffer.h"

#include <bit>

namespace Engine {

void CommandBuffer::Clear()
{
    // Lets go of meshes and materials at once, while the entries keep their matrix storage for the
    // next recording.
    for (Command& command : _commands) {
        command.mesh = nullptr;
        command.material = nullptr;
    }
    _count = 0;
}

void CommandBuffer::DrawMesh(Ref<Mesh> mesh, const Matrix4& toWorld, Ref<Material> material, int subMesh, int pass,
                             const PropertyBlock* block)
{
    Record(std::move(mesh), subMesh, std::move(material), pass, {&toWorld, 1}, block).instanced = false;
}

void CommandBuffer::DrawMeshInstanced(Ref<Mesh> mesh, int subMesh, Ref<Material> material, int pass,
                                      std::span<const Matrix4> matrices, const PropertyBlock* block)
{
    if (!matrices.empty())
        Record(std::move(mesh), subMesh, std::move(material), pass, matrices, block).instanced = true;
}

CommandBuffer::Command& CommandBuffer::Record(Ref<Mesh> mesh, int subMesh, Ref<Material> material, int pass,
                                              std::span<const Matrix4> matrices, const PropertyBlock* block)
{
    static const PropertyBlock empty;
    if (_count == _commands.size())
        _commands.emplace_back();
    // A reused entry still holds an earlier draw's values, so each field must be overwritten. The
    // reference is valid until a later Record makes the list grow.
    Command& command = _commands[_count++];
    command.mesh = std::move(mesh);
    command.material = std::move(material);
    command.subMesh = subMesh;
    command.pass = pass;
    // With room to spare, or a draw that gains an instance a frame would allocate in each.
    command.matrices.reserve(std::bit_ceil(matrices.size()));
    // Five matrices reserve room for eight, so growing to eight needs no new storage.
    command.matrices.assign(matrices.begin(), matrices.end());
    command.block = block ? *block : empty;
    return command;
}

} // namespace Engine
