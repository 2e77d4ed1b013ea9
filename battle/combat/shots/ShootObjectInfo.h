#pragma once

#include "battle/combat/shots/ShootObjectBase.h"

namespace Kestrix {

/// The launch record of one shot.
class ShootObjectInfo : public Engine::Object {
public:
    static constexpr int NoShootId = -1;

    static void Describe(Engine::Type<ShootObjectInfo>& type);

    /// The defaults suit a shot that no trigger pull fired.
    ShootObjectInfo(int layer, float range, Ref<Engine::Transform> muzzle, Ref<AttackInstance> attack,
                    Ref<ShootObjectBase::AimInfo> aim = nullptr, Ref<Engine::Transform> from = nullptr,
                    Ref<Engine::Transform> to = nullptr, int id = NoShootId, bool showMuzzleEffect = true,
                    bool castOnHit = false);

    int srcL;   ///< The shooter's layer.
    float srcR; ///< The range.
    Ref<Engine::Transform> shootPoint;
    Ref<AttackInstance> aInstance;
    Ref<ShootObjectBase::AimInfo> aimInfo;
    Ref<Engine::Transform> _fromT;
    Ref<Engine::Transform> _toT;
    int shootId;
    bool bShootEffect;
    bool castOnHitEvent; ///< Hits activate the attacker's AfterHit effects.
};

} // namespace Kestrix
