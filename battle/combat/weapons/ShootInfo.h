#pragma once

#include "battle/combat/effects/AttackStats.h"

namespace Kestrix {

class Unit;

/// A request for UnitPlayer::ManualShoot. What is left empty, or at 0 or less, comes from the weapon in hand.
class ShootInfo : public Engine::Object {
public:
    static void Describe(Engine::Type<ShootInfo>& type);

    Ref<Unit> aimTgt;
    Ref<Engine::SceneObject> shootObject; ///< Required.
    List<Ref<Engine::Transform>> shootPoints;
    float shootPointDelay = -1; ///< Used only when the weapon has such a delay itself.
    bool useShootPointRotation = false;
    float range = 0;
    int spread = 0;
    float spreadAngle = 0;
    int mulShoot = 0; ///< Further repeats of the volley.
    Ref<AttackStats> aStats;
    bool combineWeaponAStats = true;
    bool countShoot = true;
    bool canTriggerEffect = true;
    bool enableSOAbility = true;
    bool castOnHitEvent = false;
};

} // namespace Kestrix
