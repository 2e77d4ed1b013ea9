#pragma once

#include "battle/combat/shots/ShootObjectBase.h"

namespace Kestrix {

/// A standing hazard. All that is inside its trigger shares one delivery every `damageCooldown`.
class SO_Field : public ShootObjectBase {
public:
    static void Describe(Engine::Type<SO_Field>& type);

    SO_Field() { type = _SOType::Field; }

    void Shoot(ShootObjectInfo& soInfo) override;

    float damageCooldown = 0.2f;
    float lastDamageTime = 0;

private:
    void OnFrame() override;
    void OnTriggerStay(Engine::Collider& other) override;
    void ResetForReuse() override;
};

} // namespace Kestrix
