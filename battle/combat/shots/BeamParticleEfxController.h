#pragma once

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

namespace Engine {
class LineRenderer;
class Texture;
} // namespace Engine

namespace Kestrix {

/// Draws a beam as a textured line with a muzzle glow and an impact glow.
class BeamParticleEfxController : public Engine::Component {
public:
    static void Describe(Engine::Type<BeamParticleEfxController>& type);

    /// Draws this frame's beam; `hitPoint` counts only when something was hit.
    void RayCastHit(bool hit, const Engine::RaycastHit& hitPoint);

    List<Ref<Engine::Texture>> BeamFrames;
    float beamScale = 0;
    float MaxBeamLength = 0;
    bool AnimateUV = false;
    float UVTime = 0; ///< The texture's scroll speed.
    Ref<Engine::Transform> rayImpact;
    Ref<Engine::Transform> rayMuzzle;

    Ref<Engine::LineRenderer> lineRenderer;
    int frameNo = 0;
    int FrameTimerID = 0;
    float beamLength = 0;
    float initialBeamOffset = 0;
    float animateUVTime = 0;

private:
    void OnCreate() override;
    void OnFrame() override;
};

} // namespace Kestrix
