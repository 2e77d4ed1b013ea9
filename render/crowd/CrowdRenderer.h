#pragma once

#include "engine/graphics/PropertyBlock.h"
#include "render/crowd/DetailCullJob.h"
#include "render/crowd/RenderTaskGroup.h"

class BakedAnimationSheet;

namespace Engine {
class Camera;
class CommandBuffer;
class Light;
class Material;
class Mesh;
class Texture2D;
} // namespace Engine

/// Draws the crowd units of one tag, with an instanced draw for each material, mesh and pass. It registers only where
/// the device can draw instanced; elsewhere the units keep their own renderers and animators.
class CrowdRenderer : public Engine::Component {
public:
    using Registry = std::unordered_map<std::string, Ref<CrowdRenderer>>;
    using RenderTask = Crowd::RenderTask;
    using RenderTaskGroup = Crowd::RenderTaskGroup;
    using InstanceData = Crowd::InstanceData;
    using DetailCullJob = Crowd::DetailCullJob;

    static void Describe(Engine::Type<CrowdRenderer>& type);
    /// By tag. A later renderer replaces an earlier one, and the tag goes when either is destroyed.
    static const Registry& Instances();
    /// Null when none is registered under that tag.
    static Ref<CrowdRenderer> Find(const std::string& tag);

    /// Null, and nothing is registered, without a mesh or a material.
    Ref<RenderTask> AddRenderTask(Ref<Engine::Mesh> mesh, Ref<Engine::Material> material, Engine::Transform& transform);
    void RemoveRenderTask(Ref<Engine::Mesh> mesh, Ref<Engine::Material> material, Ref<RenderTask> task);

    std::string Tag;
    int CrowdCapacity = 32; ///< Of each material and mesh only this many, the newest, are drawn.
    Ref<BakedAnimationSheet> AnimationSheet;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    void LoadAnimationTexture();
    void AttachToMainLight();
    /// Leaves the visible instances in the group's sorted arrays, and answers their number.
    std::size_t Cull(RenderTaskGroup& group);
    void Record(const Ref<Engine::Mesh>& mesh, const Ref<Engine::Material>& material, RenderTaskGroup& group);

    Engine::OrderedMap<Ref<Engine::Material>, Engine::OrderedMap<Ref<Engine::Mesh>, RenderTaskGroup>> renderDict;
    Ref<Engine::Camera> mainCamera;
    Ref<Engine::CommandBuffer> commandBuffer;
    Ref<Engine::CommandBuffer> commandShadowBuffer;
    Engine::PropertyBlock propertyBlock;
    Ref<Engine::Texture2D> animationTexture;
    DetailCullJob detailCullJob;
    Ref<Engine::Light> mainLight;
};
