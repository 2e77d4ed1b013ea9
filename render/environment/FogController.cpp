/*
 * Overwrites the scene's fog settings on every frame with the component's own, so changed fields
 * show at once. All controllers share one saved fog and one count; while several are enabled, the
 * one that updates last in a frame wins.
 */
#include "render/environment/FogController.h"

namespace {

struct Fog {
    Color color;
    Engine::FogMode mode;
    float density, startDistance, endDistance;
};

Fog original;

void SetSceneFog(const Fog& fog)
{
    Engine::RenderSettings& scene = Engine::RenderSettings::Current();
    scene.fogColor = fog.color;
    scene.fogMode = fog.mode;
    scene.fogDensity = fog.density;
    scene.fogStartDistance = fog.startDistance;
    scene.fogEndDistance = fog.endDistance;
}

} // namespace

ENGINE_TYPE(FogController, Engine::Component);

void FogController::Describe(Engine::Type<FogController>& type)
{
    type.Field("Color", &FogController::Color)
        .Field("Mode", &FogController::Mode)
        .Field("Density", &FogController::Density)
        .Field("Start", &FogController::Start)
        .Field("End", &FogController::End);
}

void FogController::OnEnable()
{
    const Engine::RenderSettings& scene = Engine::RenderSettings::Current();
    // Only the step from zero to one saves. A later controller would find another controller's fog
    // here and save that as the scene's own.
    if (existControllerNum++ == 0)
        original = {scene.fogColor, scene.fogMode, scene.fogDensity, scene.fogStartDistance, scene.fogEndDistance};
}

void FogController::OnFrame()
{
    SetSceneFog({Color, Mode, Density, Start, End});
}

void FogController::OnDisable()
{
    // Earlier disables restore nothing, because the remaining controllers still write their fog.
    if (--existControllerNum == 0)
        SetSceneFog(original);
}
