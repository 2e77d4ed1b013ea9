#pragma once

#include "battle/combat/shots/ShootObjectBase.h"

namespace Kestrix {

class FlameThrowerEfxController;

/// A cone of fire that hurts everything inside it at each tick.
class SO_FlameThrower : public ShootObjectBase {
public:
    static void Describe(Engine::Type<SO_FlameThrower>& type);

    SO_FlameThrower() { type = _SOType::FlameThrower; }

    void Shoot(ShootObjectInfo& soInfo) override;
    void Redirect(Vector3 fromPos, Vector3 targetPos, Ref<Engine::Transform> target) override;
    /// Stops the flame after that many seconds. It returns to the pool when its particles have died out.
    void DelayStopFlame(float activeDuration);
    float GetFlameDuration() const { return flameDuration; }
    float GetDamageCooldown() const { return flameThrowerDamageCooldown; }

    bool isPlayerWeapon = true;
    float flameThrowerAngle = 20; ///< From the axis to the cone's edge.
    float flameThrowerRadius = 15;
    bool infinityFlame = false;
    float flameDuration = 3;
    float flameThrowerDamageCooldown = 0.2f;
    Ref<FlameThrowerEfxController> efxController; ///< Required.
    float lastHitCD = 0;                          ///< The time of the last tick that reached something.
    bool isFired = false;
    bool isStop = false;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDebugDraw() override;

    void BurnCone();
    bool IsInCone(Vector3 point) const;
    Engine::Sequence StopAfter(float seconds);
};

} // namespace Kestrix
