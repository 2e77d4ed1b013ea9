/*
 * Publishes the attack parameters and the shot counters to the engine under fixed names, together
 * with a constructor without arguments.
 */
#include "battle/combat/effects/AttackStats.h"

namespace Kestrix {

ENGINE_TYPE(AttackStats);

// A field added to the class must be listed here as well before the engine knows it by name. Clone
// needs no such change: it copies the whole object, counters included, so a copy goes on from the
// counts reached so far.
void AttackStats::Describe(Engine::Type<AttackStats>& type)
{
    type.Constructor<>()
        .Field("attackRange", &AttackStats::attackRange)
        .Field("attackOnContact", &AttackStats::attackOnContact)
        .Field("damageType", &AttackStats::damageType)
        .Field("damageMin", &AttackStats::damageMin)
        .Field("damageMax", &AttackStats::damageMax)
        .Field("aoeRadius", &AttackStats::aoeRadius)
        .Field("hatredOnHit", &AttackStats::hatredOnHit)
        .Field("diminishingAOE", &AttackStats::diminishingAOE)
        .Field("impactForce", &AttackStats::impactForce)
        .Field("explosionRadius", &AttackStats::explosionRadius)
        .Field("explosionForce", &AttackStats::explosionForce)
        .Field("effectID", &AttackStats::effectID)
        .Field("throughCount", &AttackStats::throughCount)
        .Field("bounceCount", &AttackStats::bounceCount)
        .Field("splitCount", &AttackStats::splitCount)
        .Field("multiShootCount", &AttackStats::multiShootCount)
        .Method("Init", &AttackStats::Init)
        .Method("Clone", &AttackStats::Clone);
}

} // namespace Kestrix
