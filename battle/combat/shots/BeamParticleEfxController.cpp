/*
 * Draws a beam as a line whose length follows the latest ray cast. OnCreate prepares the line and
 * its texture, RayCastHit sets the length and moves the two glows, and OnFrame scrolls the
 * texture. The line renderer and both glows are optional.
 */
#include "battle/combat/shots/BeamParticleEfxController.h"

#include "engine/graphics/LineRenderer.h"

namespace Kestrix {

namespace {

constexpr float LargestStartOffset = 5;
constexpr float ImpactSetback = 0.5f;
constexpr float MuzzleLead = 0.1f;
/// World units that one repeat of the texture covers at a `beamScale` of 1.
constexpr float TextureLength = 10;

} // namespace

ENGINE_TYPE(BeamParticleEfxController, Engine::Component);

void BeamParticleEfxController::Describe(Engine::Type<BeamParticleEfxController>& type)
{
    type.Field("BeamFrames", &BeamParticleEfxController::BeamFrames, Engine::TemplateOnly)
        .Field("beamScale", &BeamParticleEfxController::beamScale, Engine::TemplateOnly)
        .Field("MaxBeamLength", &BeamParticleEfxController::MaxBeamLength, Engine::TemplateOnly)
        .Field("AnimateUV", &BeamParticleEfxController::AnimateUV, Engine::TemplateOnly)
        .Field("UVTime", &BeamParticleEfxController::UVTime, Engine::TemplateOnly)
        .Field("rayImpact", &BeamParticleEfxController::rayImpact, Engine::TemplateOnly)
        .Field("rayMuzzle", &BeamParticleEfxController::rayMuzzle, Engine::TemplateOnly)
        .Holds(&BeamParticleEfxController::lineRenderer);
}

void BeamParticleEfxController::OnCreate()
{
    lineRenderer = GetComponent<Engine::LineRenderer>();
    if (lineRenderer) {
        // In local space the line turns and moves with this object, and its end is simply a
        // distance along the forward axis.
        lineRenderer->useWorldSpace = false;
        if (!AnimateUV && !BeamFrames.IsEmpty())
            lineRenderer->GetMaterial()->SetMainTexture(BeamFrames[0]);
    }
    // A random start keeps several beams from scrolling in step.
    initialBeamOffset = Engine::Random::Range(0.0f, LargestStartOffset);
}

void BeamParticleEfxController::RayCastHit(bool hit, const Engine::RaycastHit& hitPoint)
{
    const Vector3 position = GetTransform().Position();
    const Vector3 forward = GetTransform().Forward();
    // A miss draws the beam at its full length.
    beamLength = hit ? Vector3::Distance(position, hitPoint.point) : MaxBeamLength;
    // On a hit the glow sits half a unit before the surface, so that it does not sink into it.
    if (rayImpact)
        rayImpact->SetPosition(hit ? hitPoint.point - forward * ImpactSetback : position + forward * beamLength);
    if (rayMuzzle)
        rayMuzzle->SetPosition(position + forward * MuzzleLead);
    if (!lineRenderer)
        return;
    // Only the end point moves; point 0 keeps its place.
    lineRenderer->SetPosition(1, Vector3::Forward * beamLength);
    // The repeat count grows with the length, so the texture is not stretched: 20 units at a scale
    // of 1 give 2 repeats.
    lineRenderer->GetMaterial()->SetTextureScale(Engine::Material::MainTextureId(),
                                                 {beamLength * beamScale / TextureLength, 1});
}

void BeamParticleEfxController::OnFrame()
{
    if (!AnimateUV || !lineRenderer)
        return;
    animateUVTime += Engine::Time::Delta();
    // The clock restarts after a second, so the offset runs from its start to UVTime beyond it and
    // jumps back. With a repeating texture the jump is hidden when UVTime is a whole number.
    if (animateUVTime > 1)
        animateUVTime = 0;
    lineRenderer->GetMaterial()->SetTextureOffset(Engine::Material::MainTextureId(),
                                                  {animateUVTime * UVTime + initialBeamOffset, 0});
}

} // namespace Kestrix
