#pragma once

#include "battle/combat/effects/EffectEnums.h"
#include "engine/Engine.h"

namespace Kestrix {

class Unit;

/// An effect that an ability puts on a unit. It goes on when the ability is paused or interrupted.
class AbilityEffect : public Engine::Object {
public:
    static void Describe(Engine::Type<AbilityEffect>& type);

    void Start(Ref<Unit> unit);
    void Update();
    void addEffectToTarget();
    Ref<AbilityEffect> Clone() const;

    float delay = 0;
    int sn = -1; ///< The effect's id; used when above 0.
    /// The player, the caster's target, or, for every other value, the caster.
    EffectTriggerTarget targetType = EffectTriggerTarget::Owner_Single;

    float restDelay = 0;
    Ref<Unit> srcUnit;
};

} // namespace Kestrix
