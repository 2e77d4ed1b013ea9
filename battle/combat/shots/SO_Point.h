#pragma once

#include "battle/combat/shots/ShootObjectBase.h"

namespace Kestrix {

/// A shot without a flight: one frame after launch it hits what it was aimed at, whatever lies in between.
class SO_Point : public ShootObjectBase {
public:
    SO_Point() { type = _SOType::Point; }

    void Shoot(ShootObjectInfo& soInfo) override;
    void Hit(Ref<Engine::Collider> col) override;

private:
    void Contact(Ref<Engine::Collider> col) override;
    Engine::Sequence Arrive(Ref<AimInfo> aim);
};

} // namespace Kestrix
