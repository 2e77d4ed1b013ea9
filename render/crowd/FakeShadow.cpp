/*
 * Draws the shadows of all eligible units from one list, which static calls fill and empty through
 * the live instance. Each frame moves the eligible units to the front, writes a matrix for each in
 * the same order and issues a single draw.
 */
#include "render/crowd/FakeShadow.h"

#include "engine/device/Device.h"
#include "engine/graphics/Graphics.h"
#include "engine/physics/Collider.h"

ENGINE_TYPE(FakeShadow, Engine::Component);

static const Engine::ResetHook reset([] {
    FakeShadow::enable = false;
    FakeShadow::instance = nullptr;
});

void FakeShadow::Describe(Engine::Type<FakeShadow>& type)
{
    type.Field("mesh", &FakeShadow::mesh)
        .Field("material", &FakeShadow::material)
        .Field("offset", &FakeShadow::offset)
        .Field("scalefactor", &FakeShadow::scalefactor)
        .Holds(&FakeShadow::units);
}

void FakeShadow::OnCreate()
{
    instance = this;
}

void FakeShadow::OnStart()
{
    static constexpr Vector3 Corners[] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}};
    // Only the positions are replaced. The old UVs and indices must therefore fit four vertices in
    // the order of `Corners`.
    if (mesh)
        mesh = Engine::Mesh::Create(Corners, mesh->Uvs(), mesh->indices);
}

void FakeShadow::OnFrame()
{
    using Engine::Matrix4;
    if (!enable || !Engine::Device::Current().supportsInstancing)
        return;
    const std::size_t count = Compact();
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 scale = Vector3::One * (units[i].size * scalefactor);
        // Offset and scale apply before the unit's own transform, so the shadow turns and scales
        // with the unit. `AddUnit` stops at `MaxUnits`, which keeps `i` inside `matrices`.
        matrices[i] = units[i].transform->LocalToWorld() * Matrix4::TRS(offset, {}, scale);
    }
    Engine::Graphics::DrawMeshInstanced(mesh, 0, material, std::span(matrices).first(count));
}

std::size_t FakeShadow::Compact()
{
    std::size_t count = 0;
    // Swapping keeps the other units listed, so their shadows return once they are eligible again.
    // If only B and C of A, B, C are eligible, the list becomes B, A, C and then B, C, A.
    for (UnitInfo& unit : units)
        if (unit.transform && unit.transform->Owner().ActiveSelf() && unit.collider && unit.collider->Enabled())
            std::swap(unit, units[count++]);
    return count;
}

void FakeShadow::AddUnit(Ref<Engine::Transform> transform, float size)
{
    if (instance && transform && instance->units.size() < MaxUnits)
        instance->units.push_back({transform, size, transform->GetComponent<Engine::Collider>()});
}

void FakeShadow::RemoveUnit(Ref<Engine::Transform> transform)
{
    if (instance)
        std::erase_if(instance->units, [&](const UnitInfo& unit) { return unit.transform == transform; });
}
