#include "render/crowd/FakeShadow.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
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
