#pragma once

#include "battle/core/animation/AnimatorDriver.h"
#include "engine/animation/Animator.h"

namespace Kestrix {

/// Animates the player. Stun and paralysis do not freeze it.
class UnitAnimationPlayer : public AnimatorDriver<Engine::Animator> {
public:
    static void Describe(Engine::Type<UnitAnimationPlayer>& type);

    void Dash() override { Trigger("Dash"); }
    void Reload() override { Trigger("Reload"); }
    void AttackRange() override { Trigger("Shoot"); }
    void SetReloadSpeed(float speed) override;
    /// Blends there over the next frames.
    void ChangeWeaponType(int type) override { targetWeaponType = static_cast<float>(type); }

private:
    void OnFrame() override;

    float currentWeaponType = 0;
    float targetWeaponType = 0;
};

} // namespace Kestrix
