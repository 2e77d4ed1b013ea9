/*
 * Culls the registered units and records their instanced draws every late frame. Tasks are kept in
 * `renderDict` by material and mesh. Two command buffers take the draws: one on the main camera
 * for depth and colour, one on the main light for shadows. `OnLateFrame` empties both, gives the
 * cull job the camera's values and has `Record` cull, pack and draw one group after another. All
 * groups share one cull job and one property block, so each must be finished before the next
 * begins.
 */
#include "render/crowd/CrowdRenderer.h"

#include "engine/device/Device.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Texture2D.h"
#include "render/crowd/BakedAnimationSheet.h"

using Engine::Material;
using Engine::Mesh;

ENGINE_TYPE(CrowdRenderer, Engine::Component);

namespace {

constexpr int ShadowPass = 0;
constexpr int ColorPass = 1;
constexpr int DepthPass = 2;
constexpr Engine::CameraEvent DrawEvent = Engine::CameraEvent::AfterOpaque;
constexpr float TexelsPerMatrix = 3;
/// Every draw copies the property block, so it gets only the visible instances' values: in whole steps of this many, so
/// that the copies seldom outgrow their storage.
constexpr std::size_t InstancesPerStep = 32;

CrowdRenderer::Registry instances;
const Engine::ResetHook forgetInstances([] { instances.clear(); });

} // namespace

void CrowdRenderer::Describe(Engine::Type<CrowdRenderer>& type)
{
    using Self = CrowdRenderer;
    type.Field("Tag", &Self::Tag)
        .Field("CrowdCapacity", &Self::CrowdCapacity)
        .Field("AnimationSheet", &Self::AnimationSheet)
        .Holds(&Self::renderDict, &Self::mainCamera, &Self::commandBuffer, &Self::commandShadowBuffer,
               &Self::propertyBlock, &Self::animationTexture, &Self::mainLight);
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

Ref<CrowdRenderer::RenderTask> CrowdRenderer::AddRenderTask(Ref<Mesh> mesh, Ref<Material> material,
                                                            Engine::Transform& transform)
{
    if (!mesh || !material)
        return nullptr;
    auto& groups = renderDict[material];
    // The capacity is fixed when a pair gets its first task; changing `CrowdCapacity` later does
    // not resize the group. The clamp keeps a negative number from turning into a huge unsigned
    // size.
    if (!groups.Contains(mesh))
        groups[mesh] = RenderTaskGroup(std::max(CrowdCapacity, 0));
    const Ref<RenderTask> task = New<RenderTask>();
    task->transform = transform;
    groups[mesh].tasks.push_back(task);
    return task;
}

void CrowdRenderer::RemoveRenderTask(Ref<Mesh> mesh, Ref<Material> material, Ref<RenderTask> task)
{
    auto* groups = renderDict.Find(material);
    // The other tasks keep their order, on which the choice of the newest depends. An emptied
    // group stays, with its arrays, for later tasks.
    if (RenderTaskGroup* group = groups ? groups->Find(mesh) : nullptr)
        std::erase(group->tasks, task);
}

void CrowdRenderer::OnCreate()
{
    // Done at creation, so that render tasks can find the renderer when they start.
    if (Engine::Device::Current().supportsInstancing)
        instances[Tag] = this;
}

void CrowdRenderer::OnStart()
{
    // The camera is looked up only here; without one, no frame draws anything.
    mainCamera = Engine::Camera::Main();
    commandBuffer = New<Engine::CommandBuffer>();
    commandShadowBuffer = New<Engine::CommandBuffer>();
    if (mainCamera)
        mainCamera->AddCommandBuffer(DrawEvent, commandBuffer);
    if (AnimationSheet && AnimationSheet->HasTexels())
        LoadAnimationTexture();
}

void CrowdRenderer::LoadAnimationTexture()
{
    const BakedAnimationSheet& sheet = *AnimationSheet;
    animationTexture = New<Engine::Texture2D>(sheet.TextureWidth, sheet.TextureHeight, Engine::TextureFormat::RGBAHalf);
    // Filtering between texels would mix neighbouring matrix values.
    animationTexture->filterMode = Engine::FilterMode::Point;
    animationTexture->LoadRawData(Engine::AsBytes(sheet.RawTexture->text));
    animationTexture->Apply(true);

    const Vector2 size = animationTexture->Size();
    // These values are set once and stay in the block; `Record` replaces only the arrays beside
    // them.
    propertyBlock.SetFloat("_EnableSkinning", 1);
    propertyBlock.SetTexture("_BakedAnimationTexture", animationTexture);
    propertyBlock.SetVector("_BakedAnimationTexture_SizeInfo",
                            {size.x, size.y, static_cast<float>(sheet.BoneCount), TexelsPerMatrix});
}

void CrowdRenderer::OnLateFrame()
{
    // Cleared before the early return, since the buffers stay attached and would otherwise repeat
    // the draws of an earlier frame.
    commandBuffer->Clear();
    commandShadowBuffer->Clear();
    if (!Engine::Device::Current().supportsInstancing || !mainCamera)
        return;
    if (!mainLight)
        AttachToMainLight();

    // Applied from right to left: world to camera, then camera to projection.
    detailCullJob.CameraMatrix = mainCamera->ProjectionMatrix() * mainCamera->WorldToCameraMatrix();
    detailCullJob.CameraUp = mainCamera->GetTransform().Up();
    for (auto& [material, groups] : renderDict)
        for (auto& [mesh, group] : groups)
            Record(mesh, material, group);
}

void CrowdRenderer::AttachToMainLight()
{
    // No other light has a shadow map, so a scene without the tag need not be searched every frame.
    const Ref<Engine::Light> light = Engine::Light::Main();
    // `mainLight` stays null here, so the next frame tries again.
    if (!light || light->Owner().tag != "MainLight")
        return;
    mainLight = light;
    mainLight->AddCommandBuffer(commandShadowBuffer);
}

std::size_t CrowdRenderer::Cull(RenderTaskGroup& group)
{
    const int gathered = group.ConstructDataFromTasks();
    // The spans cover the whole capacity, and what lies past `gathered` is left over from earlier
    // frames. Passing the count to `Run` keeps it out.
    detailCullJob.BoundingCenters = group.data.boundingCenters;
    detailCullJob.BoundingRadius = group.data.boundingRadius;
    return group.Pack(detailCullJob.Run(gathered));
}

void CrowdRenderer::Record(const Ref<Mesh>& mesh, const Ref<Material>& material, RenderTaskGroup& group)
{
    static const Engine::PropertyId animationMatrixIndexArrayID("_AnimationMatrixIndexArray");

    const InstanceData& data = group.data;
    // `data` is a reference, so the sorted arrays read below are the ones this call has just
    // filled.
    const std::size_t visible = Cull(group);
    // Rounded up to whole steps: 33 visible instances make 2 steps, so 64 values are sent, or 40
    // if the group's capacity is 40. Values past the visible ones are leftovers that no instance
    // reads, because `matrices` ends at `visible`.
    const std::size_t steps = (visible + InstancesPerStep - 1) / InstancesPerStep;
    const std::size_t sent = std::min(steps * InstancesPerStep, data.sortedMatrices.size());
    propertyBlock.SetVectorArray(animationMatrixIndexArrayID, std::span(data.sortedAnimationMatrixIndices).first(sent));
    propertyBlock.SetLightProbes(std::span(data.sortedLightProbes).first(sent));
    propertyBlock.SetOcclusionProbes(std::span(data.sortedOcclusionProbes).first(sent));

    const auto matrices = std::span(data.sortedMatrices).first(visible);
    for (const int pass : {DepthPass, ColorPass})
        commandBuffer->DrawMeshInstanced(mesh, 0, material, pass, matrices, &propertyBlock);
    // Shadows use the camera's visible set too, so a unit culled from the view casts none.
    commandShadowBuffer->DrawMeshInstanced(mesh, 0, material, ShadowPass, matrices, &propertyBlock);
}

void CrowdRenderer::OnDestroy()
{
    instances.erase(Tag);
    // Camera and light may outlive this component, so its buffers are taken off them.
    if (mainCamera)
        mainCamera->RemoveCommandBuffer(DrawEvent, commandBuffer);
    if (mainLight)
        mainLight->RemoveCommandBuffer(commandShadowBuffer);
    Engine::Destroy(animationTexture);
    renderDict.Clear();
    // The job's spans point into the group arrays that were just freed.
    detailCullJob = {};
}
