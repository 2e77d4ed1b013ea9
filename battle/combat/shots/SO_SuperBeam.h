#pragma once

#include "battle/combat/shots/BeamBase.h"

namespace Kestrix {

/// A wide beam that delivers its attack once a launch; later ticks only show the impact.
class SO_SuperBeam : public BeamBase {
public:
    static void Describe(Engine::Type<SO_SuperBeam>& type);

    SO_SuperBeam() { type = _SOType::SuperBeam; }

    void Init() override;
    void Shoot(ShootObjectInfo& soInfo) override;

    // Templates may carry these; they change nothing.
    bool infinityBeam = false;
    bool continousEffect = true;
    bool isBeamFired = false;

private:
    void OnFrame() override;
};

} // namespace Kestrix
