#pragma once

#include "battle/core/animation/AnimatorDriver.h"
#include "render/crowd/BakedAnimator.h"

namespace Kestrix {

/// Animates an AI unit that is drawn as part of an instanced crowd. Its parts have no animators of their own.
class UnitAnimationCrowd : public AIAnimatorDriver<BakedAnimator> {
public:
    static void Describe(Engine::Type<UnitAnimationCrowd>& type);

    void AwakeAnimation(Ref<Unit> unit) override;

private:
    void SetPlaybackSpeed(float speed) override { animator->speed = speed; }
};

} // namespace Kestrix
