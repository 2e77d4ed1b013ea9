/*
 * Draws a quad through a command buffer on the main camera and animates the material that the quad
 * uses. OnFrame alternates between two phases that share one clock: a random wait, then one
 * randomly chosen curve played by Flash, which starts the next wait itself. The buffer and
 * material live from enable to disable.
 */
#include "render/environment/LightningSimulator.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/CommandBuffer.h"

namespace {

// Adding and removing the buffer must name the same event.
constexpr auto DrawEvent = Engine::CameraEvent::AfterTransparent;
constexpr Vector3 QuadCorners[] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr std::uint32_t QuadTriangles[] = {0, 1, 2, 0, 2, 3};

} // namespace

ENGINE_TYPE(LightningSimulator, Engine::Component);
ENGINE_TYPE(LightningSimulator::CurveSetting);

void LightningSimulator::CurveSetting::Describe(Engine::Type<CurveSetting>& type)
{
    type.Field("curve", &CurveSetting::curve)
        .Field("color", &CurveSetting::color)
        .Field("speedMultiplier", &CurveSetting::speedMultiplier);
}

void LightningSimulator::Describe(Engine::Type<LightningSimulator>& type)
{
    type.Field("shader", &LightningSimulator::shader)
        .Field("curveSettings", &LightningSimulator::curveSettings)
        .Field("MaxInterval", &LightningSimulator::MaxInterval)
        .Holds(&LightningSimulator::mainCamera, &LightningSimulator::commandBuffer, &LightningSimulator::material);
}

void LightningSimulator::OnEnable()
{
    material = New<Engine::Material>(shader ? shader : Engine::Shader::Find("Custom/Lightning"));
    commandBuffer = New<Engine::CommandBuffer>();
    commandBuffer->DrawMesh(Engine::Mesh::Create(QuadCorners, {}, QuadTriangles), {}, material);
    // Kept in a field, so that OnDisable takes the buffer off this camera even if another has
    // become the main one.
    mainCamera = Engine::Camera::Main();
    if (mainCamera)
        mainCamera->AddCommandBuffer(DrawEvent, commandBuffer);
    BeginWaiting();
}

void LightningSimulator::OnFrame()
{
    // An empty list stops the clock as well, so no wait runs out meanwhile.
    if (!curveSettings.HasIndex(currentCurveID))
        return;
    time += Engine::Time::Delta();
    if (!waiting) {
        Flash(curveSettings[currentCurveID]);
    } else if (time >= waitTime) {
        waiting = false;
        // The flash has its own time from zero; its first value is written on the next frame.
        time = 0;
        currentCurveID = Engine::Random::Range(0, curveSettings.Count());
    }
}

void LightningSimulator::OnDisable()
{
    if (mainCamera)
        mainCamera->RemoveCommandBuffer(DrawEvent, commandBuffer);
    commandBuffer = nullptr;
    material = nullptr;
}

void LightningSimulator::BeginWaiting()
{
    waiting = true;
    time = 0;
    waitTime = Engine::Random::Range(0.0f, MaxInterval);
}

void LightningSimulator::Flash(const CurveSetting& setting)
{
    // The flash ends when this reaches the number of keys: two keys at a speedMultiplier of 4 last
    // 0.5 seconds. The intensity written last stays on the material through the next wait.
    const float curveTime = setting.speedMultiplier * time;
    material->SetFloat("Intensity", Engine::Math::Clamp01(setting.curve.Evaluate(curveTime)));
    material->SetColor("Color", setting.color);
    // The count of the keys, not the time of the last one.
    if (curveTime >= static_cast<float>(setting.curve.KeyCount()))
        BeginWaiting();
}
