/*
 * Registers the shot request with a constructor that takes no arguments, so a new one starts from
 * the header's defaults and its maker sets only what should differ.
 */
#include "battle/combat/weapons/ShootInfo.h"

#include "battle/core/units/Unit.h"

namespace Kestrix {

ENGINE_TYPE(ShootInfo);

void ShootInfo::Describe(Engine::Type<ShootInfo>& type)
{
    // The strings are names of their own and do not follow a renamed member. A field added to the
    // class needs its own entry here.
    type.Constructor<>()
        .Field("aimTgt", &ShootInfo::aimTgt)
        .Field("shootObject", &ShootInfo::shootObject)
        .Field("shootPoints", &ShootInfo::shootPoints)
        .Field("shootPointDelay", &ShootInfo::shootPointDelay)
        .Field("useShootPointRotation", &ShootInfo::useShootPointRotation)
        .Field("range", &ShootInfo::range)
        .Field("spread", &ShootInfo::spread)
        .Field("spreadAngle", &ShootInfo::spreadAngle)
        .Field("mulShoot", &ShootInfo::mulShoot)
        .Field("aStats", &ShootInfo::aStats)
        .Field("combineWeaponAStats", &ShootInfo::combineWeaponAStats)
        .Field("countShoot", &ShootInfo::countShoot)
        .Field("canTriggerEffect", &ShootInfo::canTriggerEffect)
        .Field("enableSOAbility", &ShootInfo::enableSOAbility)
        .Field("castOnHitEvent", &ShootInfo::castOnHitEvent);
}

} // namespace Kestrix
