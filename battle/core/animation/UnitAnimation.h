#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class Unit;

/// Turns what happens to the unit on the same object into animation. This base does nothing.
class UnitAnimation : public Engine::Component {
public:
    /// `unit` is absent when the object has none.
    virtual void AwakeAnimation(Ref<Unit> /*unit*/) {}
    virtual void Perform(int /*type*/) {}
    virtual void AnimateComponent(int /*componentID*/, int /*type*/) {}
    virtual void IdleToMove() {}
    virtual void MoveToIdle() {}
    virtual void Move(float /*speedZ*/, float /*speedX*/) {}
    virtual void Dash() {}
    virtual void ChangeWeaponType(int /*type*/) {}
    virtual void SetReloadSpeed(float /*speed*/) {}
    virtual void Reload() {}
    virtual void AttackRange() {}
    virtual void AttackMelee() {}
    virtual void Hit(int /*type*/) {}
    virtual void Pause(float /*time*/) {}
    virtual void LaunchAbility(int /*id*/) {}
    virtual void LaunchAbilityOnComponent(int /*componentID*/, int /*abilityID*/) {}
    virtual void SetHitPoint(int /*hitPoint*/) {}
    virtual void SetHitPointPercent(float /*percent*/) {}
    /// Answers the seconds that the death takes.
    virtual float Destroyed(int /*type*/) { return 0; }

protected:
    void OnCreate() override;
};

} // namespace Kestrix
