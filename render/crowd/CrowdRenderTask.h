#pragma once

#include "render/crowd/CrowdRenderer.h"

class BakedAnimator;

/// Has its object drawn by the crowd renderer of its tag, in place of the renderers on and under it. Without such a
/// renderer at its start it does nothing.
class CrowdRenderTask : public Engine::Component {
public:
    static void Describe(Engine::Type<CrowdRenderTask>& type);

    /// In the crowd renderer's sheet; 0 without one.
    int GetAnimationMatrixIndex(int clipNameHash, float normalizedTime, float cycleOffset, float length,
                                bool loop) const;

    std::string Tag;
    Ref<Engine::Mesh> mesh;
    Ref<Engine::Material> material;
    Vector3 BoundingCenter; ///< Of the culling sphere: added to the position, without rotation or scale.
    float BoundingRadius = 0;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDebugDraw() override;

    const BakedAnimationSheet* Sheet() const;
    void Register();
    void Unregister();

    Ref<CrowdRenderer> crowdRenderer;
    Ref<BakedAnimator> animator;
    Ref<CrowdRenderer::RenderTask> renderTask;
    Ref<Engine::Mesh> lastMesh; ///< With `lastMaterial`, what `renderTask` is registered under.
    Ref<Engine::Material> lastMaterial;
};
