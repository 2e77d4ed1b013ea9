#pragma once

#include "battle/combat/shots/ShootObjectBase.h"

namespace Kestrix {

/// The straight shot: the one kind that pierces, bounces and splits in flight.
class ShootObject : public ShootObjectBase {
public:
    static void Describe(Engine::Type<ShootObject>& type);

    void Shoot(ShootObjectInfo& soInfo) override;
    float GetRangePerFrame() const override;
    void Hit(Ref<Engine::Collider> col) override;

    bool continousDamage = false; ///< Keeps hurting units that stay inside the shot.
    float damageCooldown = 0.5f;
    float currentCooldown = 0;

private:
    void OnFrame() override;
    void OnTriggerStay(Engine::Collider& other) override;
    void Contact(Ref<Engine::Collider> col) override;
    void ResetForReuse() override;

    bool BouncesOn(int layer) const;
    bool TryPierce(int layer);
};

} // namespace Kestrix
