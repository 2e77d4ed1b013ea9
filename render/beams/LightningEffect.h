#pragma once

#include "engine/Engine.h"

namespace Engine {
class LineRenderer;
class ParticleSystem;
} // namespace Engine

namespace FX {

/// Points its object at a target, and stretches its parts to reach it.
class LightningEffect : public Engine::Component {
public:
    static void Describe(Engine::Type<LightningEffect>& type);

    /// None leaves everything as it is.
    void SetTarget(Ref<Engine::Transform> t);

    std::vector<Ref<Engine::ParticleSystem>> ParticleSystems;
    std::vector<Ref<Engine::Transform>> scaleTransforms;
    std::vector<Ref<Engine::LineRenderer>> LineRenderers; ///< In local space.

private:
    /// What the z scale of the scale transforms is set to.
    enum class Length { Distance, DistanceOverWorldScale };

    void OnFrame() override { Reach(Length::DistanceOverWorldScale); }
    void Reach(Length length);

    Ref<Engine::Transform> _target;
};

} // namespace FX
