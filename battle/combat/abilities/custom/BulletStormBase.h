#pragma once

#include "battle/combat/abilities/custom/CustomAbilityBase.h"

/// Spins a holder and fires from each of its children in turn, round after round, then removes itself.
class BulletStormBase : public Kestrix::CustomAbilityBase {
public:
    Ref<Engine::Transform> spinObject;
    float spinSpeed = 5; ///< Degrees a second.
    int rounds = 5;
    float shotDelay = 0.5f;
    float roundDelay = 0;

protected:
    using Aim = Ref<Kestrix::ShootObjectBase::AimInfo>;

    template <class T>
    static void DescribeStorm(Engine::Type<T>& type)
    {
        type.Field("spinObject", &T::spinObject)
            .Field("spinSpeed", &T::spinSpeed)
            .Field("rounds", &T::rounds)
            .Field("shotDelay", &T::shotDelay)
            .Field("roundDelay", &T::roundDelay);
    }

    /// Before each round. False when there is nothing to fire at.
    virtual bool UpdateAim(Aim& aim) const = 0;

private:
    void OnEnable() override;
    void OnDisable() override { StopAllSequences(); }
    void OnFrame() override;
    Engine::Sequence Storm();
};
