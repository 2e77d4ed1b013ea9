#pragma once

#include "battle/combat/shots/BeamBase.h"

namespace Kestrix {

class BeamParticleEfxController;

/// A beam that hurts the first thing in its way.
class SO_SimpleBeam : public BeamBase {
public:
    static void Describe(Engine::Type<SO_SimpleBeam>& type);

    SO_SimpleBeam() { type = _SOType::Beam; }

    void Init() override;
    void Shoot(ShootObjectInfo& soInfo) override;

    Ref<BeamParticleEfxController> efxController; ///< Found among the children.
    Vector3 origin;

private:
    void OnFrame() override;
};

} // namespace Kestrix
