#pragma once

#include "battle/combat/shots/ShootObjectBase.h"

namespace Kestrix {

/// A ball that hurts what it touches. It neither moves nor ends by itself; a Satellite does both for it.
class SO_Satellite : public ShootObjectBase {
public:
    static void Describe(Engine::Type<SO_Satellite>& type);

    void Shoot(ShootObjectInfo& soInfo) override;

    bool canBlockAttack = false; ///< Removes the shots of every attacker but the player.

private:
    /// Only shots that meet shots reach it: where the battle keeps shots apart, it blocks nothing.
    void Contact(Ref<Engine::Collider> col) override;
    /// Null unless `col` belongs to a shot that this removes.
    Ref<ShootObjectBase> BlockedShot(Engine::Collider& col) const;
};

} // namespace Kestrix
