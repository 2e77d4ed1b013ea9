#pragma once

#include "engine/Engine.h"
#include "engine/graphics/RenderSettings.h"

/// Shapes the scene's fog while it is enabled; the scene's own comes back when the last controller goes. It never
/// switches fog on or off.
class FogController : public Engine::Component {
public:
    static void Describe(Engine::Type<FogController>& type);

    Engine::Color Color = Engine::Color::Clear;
    Engine::FogMode Mode = Engine::FogMode::Linear;
    float Density = 0;
    float Start = 0;
    float End = 0;

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    static inline int existControllerNum = 0;
};
