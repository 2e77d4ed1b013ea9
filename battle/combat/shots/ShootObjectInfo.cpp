/*
 * Registers the shot record with the engine's type system and builds it. The constructor only
 * moves its arguments into the fields, so a record holds just what the caller passed, null
 * references included.
 */
#include "battle/combat/shots/ShootObjectInfo.h"

namespace Kestrix {

ENGINE_TYPE(ShootObjectInfo);

void ShootObjectInfo::Describe(Engine::Type<ShootObjectInfo>& type)
{
    using Point = Ref<Engine::Transform>;
    // These template arguments repeat the constructor's parameters in order, so a change to one
    // list needs the same change in the other. The C++ default arguments are no part of a type
    // list, so all ten have to be spelled out.
    type.Constructor<int, float, Point, Ref<AttackInstance>, Ref<ShootObjectBase::AimInfo>, Point, Point, int, bool,
                     bool>()
        .Field("srcL", &ShootObjectInfo::srcL)
        .Field("srcR", &ShootObjectInfo::srcR)
        .Field("shootPoint", &ShootObjectInfo::shootPoint)
        .Field("aInstance", &ShootObjectInfo::aInstance)
        .Field("aimInfo", &ShootObjectInfo::aimInfo)
        .Field("_fromT", &ShootObjectInfo::_fromT)
        .Field("_toT", &ShootObjectInfo::_toT)
        .Field("shootId", &ShootObjectInfo::shootId)
        .Field("bShootEffect", &ShootObjectInfo::bShootEffect)
        .Field("castOnHitEvent", &ShootObjectInfo::castOnHitEvent);
}

ShootObjectInfo::ShootObjectInfo(int layer, float range, Ref<Engine::Transform> muzzle, Ref<AttackInstance> attack,
                                 Ref<ShootObjectBase::AimInfo> aim, Ref<Engine::Transform> from,
                                 Ref<Engine::Transform> to, int id, bool showMuzzleEffect, bool castOnHit)
    : srcL(layer), srcR(range), shootPoint(std::move(muzzle)), aInstance(std::move(attack)), aimInfo(std::move(aim)),
      _fromT(std::move(from)), _toT(std::move(to)), shootId(id), bShootEffect(showMuzzleEffect),
      castOnHitEvent(castOnHit)
{}

} // namespace Kestrix
