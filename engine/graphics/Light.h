#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

class CommandBuffer;

/// Sunlight along its object's +z. Only one lights the scene: the brightest of the enabled ones.
class Light : public Component {
public:
    static void Describe(Type<Light>& type);
    /// Null when none is enabled.
    static Ref<Light> Main();

    /// The buffer draws into the shadow map, after the renderers.
    void AddCommandBuffer(Ref<CommandBuffer> buffer);
    void RemoveCommandBuffer(const Ref<CommandBuffer>& buffer);
    const std::vector<Ref<CommandBuffer>>& CommandBuffers() const { return _commandBuffers; }

    void OnEnable() override;
    void OnDisable() override;

    Color color = Color::White;
    float intensity = 1;
    bool castShadows = true;
    float shadowStrength = 1;

private:
    std::vector<Ref<CommandBuffer>> _commandBuffers;
};

} // namespace Engine
