#pragma once

#include "battle/combat/shots/ShootObjectBase.h"

namespace Kestrix {

/// A missile that curves toward a unit or a point and ends at its first contact.
class SO_Homing : public ShootObjectBase {
public:
    static void Describe(Engine::Type<SO_Homing>& type);

    SO_Homing() { type = _SOType::Homing; }

    void Init() override;
    void Shoot(ShootObjectInfo& soInfo) override;
    float GetRangePerFrame() const override;
    void Hit(Ref<Engine::Collider> col) override;

    float trackingDuration = 1;
    float spread = 1;      ///< How far the aim point may be scattered on x and z.
    float curveFactor = 3; ///< Seconds of straight flight that the first curve point is made from.
    Vector3 offset;
    bool dynamicSpeed = false;
    std::optional<Engine::Curve> speedCurve; ///< A speed factor over the seconds since launch.
    bool trackOtherWhenTargetLost = false;

    Ref<Unit> targetUnit;
    Vector3 targetPos;
    Vector3 initialPos;
    Vector3 dummyPos; ///< What the missile turns toward; it slides to `targetPos`.
    float initialDist = 0;
    float curveMod = 0;
    float timeSinceFire = 0;
    Engine::RaycastHit hit;

private:
    void OnFrame() override;
    void Contact(Ref<Engine::Collider> col) override;

    /// False when the frame went on finding a new target.
    bool UpdateTarget();
    void Steer();
};

} // namespace Kestrix
