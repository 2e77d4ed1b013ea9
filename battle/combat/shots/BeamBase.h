#pragma once

#include "battle/combat/shots/ShootObjectBase.h"

namespace Kestrix {

/// What the three beams share: they stay at the muzzle for a while and deliver their attack in ticks.
class BeamBase : public ShootObjectBase {
public:
    static void Describe(Engine::Type<BeamBase>& type);

    float GetBeamDuration() const { return beamDuration; }
    float GetDamageCooldown() const { return damageCooldown; }

    float beamDuration = 0.2f;
    float damageCooldown = 0.2f;
    float beamWidth = 0.1f;
    float lastHitCD = 0; ///< The time of the last tick. A launch leaves it, so refiring cannot beat the cooldown.

protected:
    BeamBase() = default;

    void ScheduleReturn();
    bool IsTickDue() const;
    bool CanTouch(const Ref<Engine::Collider>& col) const;
};

} // namespace Kestrix
