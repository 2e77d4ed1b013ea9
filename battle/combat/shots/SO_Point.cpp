/*
 * Resolves a launch without moving anything through the world. Shoot starts a sequence that waits
 * one frame, jumps to the aimed point and either unspawns the object or runs the contact, which
 * ends in Hit.
 */
#include "battle/combat/shots/SO_Point.h"

#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

namespace {
constexpr Vector3 ImpactLift{0, 0.2f, 0};
}

ENGINE_TYPE(SO_Point, ShootObjectBase);

void SO_Point::Shoot(ShootObjectInfo& soInfo)
{
    type = _SOType::Point;
    ShootObjectBase::Shoot(soInfo);
    StartSequence(Arrive(AimOf(soInfo)));
}

Engine::Sequence SO_Point::Arrive(Ref<AimInfo> aim)
{
    co_await Engine::NextFrame();
    GetTransform().SetPosition(aim->hitPoint);
    if (PassesFriend(aim->collider, Blockers::Pass))
        ObjectPoolManager::Unspawn(Owner()); // Nothing else would end it.
    else
        Contact(aim->collider);
}

void SO_Point::Contact(Ref<Engine::Collider> col)
{
    // Tested again because a trigger can lead here without passing through Arrive.
    if (PassesFriend(col, Blockers::Pass) || !BeginHit(col))
        return;
    StrikeOrEnd(col);
    Hit(col);
}

void SO_Point::Hit(Ref<Engine::Collider> col)
{
    ShowImpact(col, ImpactLift);
    ObjectPoolManager::Unspawn(Owner());
}

} // namespace Kestrix
