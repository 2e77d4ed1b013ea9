#include "render/crowd/CrowdRenderer.h"

#include "engine/device/Device.h"

ENGINE_TYPE(CrowdRenderer, Engine::Component);

namespace {

CrowdRenderer::Registry instances;

} // namespace

void CrowdRenderer::Describe(Engine::Type<CrowdRenderer>& type)
{
    type.Field("Tag", &CrowdRenderer::Tag);
}

const CrowdRenderer::Registry& CrowdRenderer::Instances()
{
    return instances;
}

Ref<CrowdRenderer> CrowdRenderer::Find(const std::string& tag)
{
    const auto found = instances.find(tag);
    return found == instances.end() ? nullptr : found->second;
}

void CrowdRenderer::OnCreate()
{
    if (Engine::Device::Current().supportsInstancing)
        instances[Tag] = this;
}

void CrowdRenderer::OnDestroy()
{
    std::erase_if(instances, [this](const auto& entry) { return entry.second == this; });
}
