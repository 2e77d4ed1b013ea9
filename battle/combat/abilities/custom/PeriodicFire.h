#pragma once

#include "engine/Engine.h"

namespace Kestrix {
class AttackStats;
}

/// Fires rings of unpooled shots in the player's name. Their target mask is empty, so they hurt nobody.
class PeriodicFire : public Engine::Component {
public:
    static void Describe(Engine::Type<PeriodicFire>& type);

    Ref<Engine::SceneObject> shootObject;
    float damage = 5;
    float range = 30;
    float cooldown = 2; ///< It waits from half to twice this between rings.

private:
    void OnStart() override;
    Engine::Sequence FireForever();
    void FireRing(Kestrix::AttackStats& stats);
};
