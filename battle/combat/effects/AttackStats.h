#pragma once

#include "battle/core/units/UnitTypes.h"
#include "engine/Engine.h"

namespace Kestrix {

/// The parameters of an attack. The damage itself is worked out from them by the scripts.
class AttackStats : public Engine::Object {
public:
    static void Describe(Engine::Type<AttackStats>& type);

    void Init() {}
    Ref<AttackStats> Clone() const { return New<AttackStats>(*this); }

    UnitType attackRange{}; ///< The kinds of unit that can be hurt; empty hurts nobody.
    bool attackOnContact = false;
    int damageType = 0;
    float damageMin = 0;
    float damageMax = 0;
    float aoeRadius = 0; ///< Above 0, a hit is an area hit.
    int hatredOnHit = 0;
    bool diminishingAOE = true;
    float impactForce = 0;
    float explosionRadius = 0;
    float explosionForce = 0;
    int effectID = -1; ///< Put on the target when above 0.

    // What the shot that carries this copy has done so far, the present hit included.
    int throughCount = 0;
    int bounceCount = 0;
    int splitCount = 0;
    int multiShootCount = 0; ///< Which of a trigger pull's repeated shots this is.
};

} // namespace Kestrix
