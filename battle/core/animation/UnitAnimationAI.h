#pragma once

#include "battle/core/animation/AnimatorDriver.h"
#include "engine/animation/Animator.h"

namespace Kestrix {

/// Animates an AI unit, and the parts in its `components`, through the engine's animators.
class UnitAnimationAI : public AIAnimatorDriver<Engine::Animator> {
public:
    static void Describe(Engine::Type<UnitAnimationAI>& type);

    void AwakeAnimation(Ref<Unit> unit) override;
    /// Component ids count from 1; one out of range is logged as an error.
    void AnimateComponent(int componentID, int type) override;
    void LaunchAbilityOnComponent(int componentID, int abilityID) override;

private:
    void SetPlaybackSpeed(float speed) override { animator->SetSpeed(speed); }
    Ref<Engine::Animator> ComponentAnimatorFor(std::string_view action, int componentID) const;

    List<Ref<Engine::Animator>> componentAnimators;
};

} // namespace Kestrix
