#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class AttackStats;

/// The pushes that attacks give to rigid bodies.
class KexPhysics {
public:
    /// Pushes the object that was hit, then explodes at the point. `impactDir` is used at its own length.
    static void ApplyAttackForce(Vector3 impactPoint, Vector3 impactDir, Ref<Engine::SceneObject> hitObj,
                                 const AttackStats& aStats);
    /// Reaches the first 100 colliders within the attack's explosion radius.
    static void ApplyExplosionForce(Vector3 impactPoint, const AttackStats& aStats, bool ignorePlayer);
};

} // namespace Kestrix
