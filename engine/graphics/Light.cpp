/*
 * Keeps a list of the enabled lights, which OnEnable and OnDisable maintain, so that Main can pick
 * the brightest without searching the scene. The list holds plain pointers and owns nothing, so a
 * light must leave it before it is destroyed.
 */
#include "engine/graphics/Light.h"

#include "engine/core/types/Type.h"
#include "engine/graphics/CommandBuffer.h"

namespace Engine {
namespace {

std::vector<Light*> enabledLights;

} // namespace

ENGINE_TYPE(Light, Component);

void Light::Describe(Type<Light>& type)
{
    type.Order(EngineOrder)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("castShadows", &Light::castShadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Holds(&Light::_commandBuffers);
}

Ref<Light> Light::Main()
{
    // Of equally bright lights, the one enabled first wins.
    return enabledLights.empty() ? nullptr : *std::ranges::max_element(enabledLights, {}, &Light::intensity);
}

void Light::AddCommandBuffer(Ref<CommandBuffer> buffer)
{
    _commandBuffers.push_back(std::move(buffer));
}

void Light::RemoveCommandBuffer(const Ref<CommandBuffer>& buffer)
{
    std::erase(_commandBuffers, buffer);
}

void Light::OnEnable()
{
    enabledLights.push_back(this);
}

void Light::OnDisable()
{
    std::erase(enabledLights, this);
}

} // namespace Engine
