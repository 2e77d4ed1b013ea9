/*
 * Walks the effect's hierarchy once for each kind of component and puts every one found into the
 * same state. Clip-list animations are passed on to AnimationExtend, one by one.
 */
#include "render/fx/EffectController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipListAnimation.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "render/fx/AnimationExtend.h"

ENGINE_TYPE(EffectController);

using Engine::Animator;
using Engine::ClipListAnimation;
using Engine::ParticleSystem;

/// Leaves its children alone: each has a time of its own.
static void FreezeAt(ParticleSystem& system, float seconds)
{
    // The last argument restarts the system, so `seconds` counts from its beginning and is not
    // added to the time already played.
    system.Simulate(seconds, false, true);
}

void EffectController::Describe(Engine::Type<EffectController>& type)
{
    type.StaticMethod("Play", &Play).StaticMethod("Pause", &Pause).StaticMethod("Stop", &Stop);
}

void EffectController::Play(Engine::SceneObject& effect)
{
    for (const auto& system : effect.GetComponentsInChildren<ParticleSystem>()) {
        FreezeAt(*system, 0);
        // Children are left out, because the loop reaches them itself.
        system->Play(false);
    }
    for (const auto& animator : effect.GetComponentsInChildren<Animator>()) {
        // Needed after Stop, which disables the animators; Pause just sets their speed to 0.
        animator->SetEnabled(true);
        animator->SetSpeed(1);
    }
    for (const auto& animation : effect.GetComponentsInChildren<ClipListAnimation>())
        AnimationExtend::Play(animation);
}

void EffectController::Pause(Engine::SceneObject& effect)
{
    // Simulates each system again up to the time it has reached. A later Play rewinds it and does
    // not go on from here.
    for (const auto& system : effect.GetComponentsInChildren<ParticleSystem>())
        FreezeAt(*system, system->Time());
    for (const auto& animator : effect.GetComponentsInChildren<Animator>())
        animator->SetSpeed(0);
    for (const auto& animation : effect.GetComponentsInChildren<ClipListAnimation>())
        AnimationExtend::Pause(animation);
}

void EffectController::Stop(Engine::SceneObject& effect)
{
    // A system with a duration of 5 is held at its fifth second.
    for (const auto& system : effect.GetComponentsInChildren<ParticleSystem>())
        FreezeAt(*system, system->duration);
    for (const auto& animator : effect.GetComponentsInChildren<Animator>()) {
        animator->SetEnabled(false);
        animator->SetSpeed(0);
    }
    for (const auto& animation : effect.GetComponentsInChildren<ClipListAnimation>())
        AnimationExtend::Stop(animation);
}
