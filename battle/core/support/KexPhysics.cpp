/*
 * Turns the force figures of an attack into impulses on rigid bodies. A direct hit first pushes
 * the struck body along the hit direction and then runs the same explosion step that can also be
 * called alone, so a struck body inside the radius can be pushed by both.
 */
#include "battle/core/support/KexPhysics.h"

#include "battle/combat/effects/AttackStats.h"
#include "battle/core/hub/Kex.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

#include <array>

namespace Kestrix {

constexpr float ImpulsePerForce = 10;
constexpr std::size_t MostPushedColliders = 100;

void KexPhysics::ApplyAttackForce(Vector3 impactPoint, Vector3 impactDir, Ref<Engine::SceneObject> hitObj,
                                  const AttackStats& aStats)
{
    const float impulse = aStats.impactForce * ImpulsePerForce;
    if (impulse > 0 && hitObj)
        if (const Ref<Engine::RigidBody> body = hitObj->GetComponent<Engine::RigidBody>())
            body->AddImpulse(impactDir * impulse);
    // Passing false keeps the player's layer in the mask, so the blast of a direct hit reaches the
    // player too.
    ApplyExplosionForce(impactPoint, aStats, false);
}

void KexPhysics::ApplyExplosionForce(Vector3 impactPoint, const AttackStats& aStats, bool ignorePlayer)
{
    const float impulse = aStats.explosionForce * ImpulsePerForce;
    const float radius = aStats.explosionRadius;
    // Written as a negated test so that NaN returns here as well as zero and negative values.
    if (!(impulse > 0 && radius > 0))
        return;

    const int mask = ignorePlayer ? ~Engine::Layers::Mask(Kex::GetLayerPlayer()) : Engine::Layers::Everything;
    std::array<Ref<Engine::Collider>, MostPushedColliders> colliders;
    const int count = Engine::Physics::OverlapSphere(impactPoint, radius, colliders, mask);
    // Just the first `count` slots were filled by the query; the rest are still null handles.
    for (const Ref<Engine::Collider>& collider : std::span(colliders).first(count))
        if (const Ref<Engine::RigidBody> body = collider->GetComponent<Engine::RigidBody>())
            body->AddExplosionImpulse(impulse, impactPoint, radius);
}

} // namespace Kestrix
