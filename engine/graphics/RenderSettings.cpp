/*
 * Keeps the render settings in force and lets a SceneLighting component replace them while it
 * exists. The component that applied last is remembered, so that only its destruction brings the
 * defaults back.
 */
#include "engine/graphics/RenderSettings.h"

#include "engine/core/Reset.h"
#include "engine/core/types/Type.h"
#include "engine/graphics/LightProbes.h"

namespace Engine {
namespace {

RenderSettings current;
/// Whose settings `current` took last.
const SceneLighting* appliedBy = nullptr;

const ResetHook resetSettings([] { current = {}; });

} // namespace

ENGINE_TYPE(SceneLighting, Component);
ENGINE_ENUM(FogMode, Linear, Exponential, ExponentialSquared);

RenderSettings& RenderSettings::Current()
{
    return current;
}

void SceneLighting::Describe(Type<SceneLighting>& type)
{
    type.Order(EngineOrder)
        .Field("fog", &SceneLighting::fog, TemplateOnly)
        .Field("fogColor", &SceneLighting::fogColor, TemplateOnly)
        .Field("fogMode", &SceneLighting::fogMode, TemplateOnly)
        .Field("fogDensity", &SceneLighting::fogDensity, TemplateOnly)
        .Field("fogStartDistance", &SceneLighting::fogStartDistance, TemplateOnly)
        .Field("fogEndDistance", &SceneLighting::fogEndDistance, TemplateOnly)
        .Field("ambientLight", &SceneLighting::ambientLight, TemplateOnly)
        .Field("lightProbes", &SceneLighting::lightProbes, TemplateOnly);
}

void SceneLighting::OnCreate()
{
    // Copies just the RenderSettings part of the component, so later changes to the component's
    // own fields don't reach `current`.
    current = *this;
    appliedBy = this;
}

void SceneLighting::OnDestroy()
{
    // If another component was created since, `current` holds that one's settings, and clearing
    // them here would wipe the newer level's lighting.
    if (appliedBy != this)
        return;
    current = {};
    appliedBy = nullptr;
}

} // namespace Engine
