/*
 * Keeps an object registered with the crowd renderer of its tag and passes on its sphere and
 * animation values each frame. The start looks up the animator and the renderer. Each frame
 * compares mesh and material with the registered pair, registers again if either changed, and then
 * writes the values into the shared render task. Disabling forgets the pair, so the next frame
 * that runs registers anew.
 */
#include "render/crowd/CrowdRenderTask.h"

#include "engine/core/DebugLines.h"
#include "engine/graphics/Renderer.h"
#include "render/crowd/BakedAnimationSheet.h"
#include "render/crowd/BakedAnimator.h"

ENGINE_TYPE(CrowdRenderTask, Engine::Component);

void CrowdRenderTask::Describe(Engine::Type<CrowdRenderTask>& type)
{
    using Self = CrowdRenderTask;
    type.Field("Tag", &Self::Tag)
        .Field("mesh", &Self::mesh)
        .Field("material", &Self::material)
        .Field("BoundingCenter", &Self::BoundingCenter)
        .Field("BoundingRadius", &Self::BoundingRadius)
        .Holds(&Self::crowdRenderer, &Self::animator, &Self::renderTask, &Self::lastMesh, &Self::lastMaterial);
}

int CrowdRenderTask::GetAnimationMatrixIndex(int clipNameHash, float normalizedTime, float cycleOffset, float length,
                                             bool loop) const
{
    const BakedAnimationSheet* sheet = Sheet();
    return sheet ? sheet->MatrixIndex(clipNameHash, normalizedTime, cycleOffset, length, loop) : 0;
}

const BakedAnimationSheet* CrowdRenderTask::Sheet() const
{
    return crowdRenderer && crowdRenderer->AnimationSheet ? crowdRenderer->AnimationSheet.Get() : nullptr;
}

void CrowdRenderTask::OnStart()
{
    animator = GetComponentInParent<BakedAnimator>();
    // Looked up only once, so a crowd renderer that registers later is not noticed.
    crowdRenderer = CrowdRenderer::Find(Tag);
    // Leaving here keeps the object's own renderers on, so it stays visible without a crowd.
    if (!crowdRenderer)
        return;
    for (const Ref<Engine::Renderer>& renderer : GetComponentsInChildren<Engine::Renderer>())
        renderer->SetEnabled(false);
}

void CrowdRenderTask::OnFrame()
{
    if (!crowdRenderer)
        return;
    if (mesh != lastMesh || material != lastMaterial)
        Register();
    // Null when mesh or material is missing. `Register` has still remembered the pair, so it is
    // not tried again until one of them changes.
    if (!renderTask)
        return;
    renderTask->boundingCenter = BoundingCenter;
    renderTask->boundingRadius = BoundingRadius;
    renderTask->animationMatrixIndex = animator ? animator->AnimationVector(Sheet()) : BakedAnimator::FirstFrame;
}

void CrowdRenderTask::OnDisable()
{
    Unregister();
}

void CrowdRenderTask::OnDebugDraw()
{
    Engine::DebugLines::DrawSphere(GetTransform().Position() + BoundingCenter, BoundingRadius, Color::Cyan);
}

void CrowdRenderTask::Register()
{
    // Must come before the new pair is stored: removal finds the old task by `lastMesh` and
    // `lastMaterial`, and would otherwise leave it in its group, still drawn.
    Unregister();
    renderTask = crowdRenderer->AddRenderTask(mesh, material, GetTransform());
    lastMesh = mesh;
    lastMaterial = material;
}

void CrowdRenderTask::Unregister()
{
    if (crowdRenderer)
        crowdRenderer->RemoveRenderTask(lastMesh, lastMaterial, renderTask);
    renderTask = nullptr;
    lastMesh = nullptr;
    lastMaterial = nullptr;
}
