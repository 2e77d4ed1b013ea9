#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

class LightProbes;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// The fog and the ambient light of the loaded level.
struct RenderSettings {
    static RenderSettings& Current();

    bool fog = false;
    Color fogColor = Color::Gray;
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientLight{0.35f, 0.35f, 0.35f, 1};
    Ref<LightProbes> lightProbes;
};

/// How a scene file gives its render settings: they hold from this component's creation to its destruction.
class SceneLighting : public Component, public RenderSettings {
public:
    static void Describe(Type<SceneLighting>& type);

    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace Engine
