/*
 * Holds the curves a designer sets up for the flashes, and the state of the wait-and-flash cycle
 * that plays them.
 */
#pragma once

#include "engine/Engine.h"

namespace Engine {
class Camera;
class CommandBuffer;
class Material;
class Shader;
} // namespace Engine

/// Flashes the main camera's whole picture at random intervals.
class LightningSimulator : public Engine::Component {
public:
    struct CurveSetting {
        static void Describe(Engine::Type<CurveSetting>& type);

        // Full brightness at first, falling to nothing at curve time 1.
        Engine::Curve curve = Engine::Curve::Linear(0, 1, 1, 0);
        Color color = Color::White;
        float speedMultiplier = 1;
    };

    static void Describe(Engine::Type<LightningSimulator>& type);

    Ref<Engine::Shader> shader; ///< None: "Custom/Lightning".
    List<CurveSetting> curveSettings;
    // The upper bound of each random wait; the lower one is zero.
    float MaxInterval = 0; ///< Seconds.

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    void BeginWaiting();
    void Flash(const CurveSetting& setting);

    Ref<Engine::Camera> mainCamera;
    Ref<Engine::CommandBuffer> commandBuffer; ///< It holds the quad.
    Ref<Engine::Material> material;
    // Seconds spent in the present wait or flash, set back at every change between them.
    float time = 0;
    float waitTime = 0;
    bool waiting = true;
    // Chosen anew when a wait ends.
    int currentCurveID = 0;
};
