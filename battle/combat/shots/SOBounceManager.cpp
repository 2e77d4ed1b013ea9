/*
 * Keeps one shared list of the colliders that shots have bounced on. Creating the manager also
 * subscribes it to three hub events, and each of them empties the list. Destroying it takes the
 * handlers off again, but any later call that needs the list builds a new manager and subscribes
 * anew.
 */
#include "battle/combat/shots/SOBounceManager.h"

#include "battle/core/hub/Kex.h"
#include "battle/core/units/Unit.h"
#include "engine/physics/Collider.h"

namespace Kestrix {

namespace {

// A reset has to run the full teardown, because dropping the reference alone would leave the
// handlers on the hub.
const Engine::ResetHook reset(&SOBounceManager::DestroyManager);

void OnUnitDestroyed(Ref<Unit>)
{
    SOBounceManager::Clear();
}

void OnShootTargetChanged(Vector3, Vector3, Ref<Engine::Transform>)
{
    SOBounceManager::Clear();
}

} // namespace

void SOBounceManager::CreateInstance()
{
    // Keeps the handlers from being added a second time.
    if (_instance)
        return;
    _instance = New<SOBounceManager>();
    Kex::onDestroyUnitE.Add(&OnUnitDestroyed);
    Kex::onPlayerStartMoveE.Add(&Clear);
    Kex::onShootTargetChangedE.Add(&OnShootTargetChanged);
}

void SOBounceManager::DestroyManager()
{
    if (!_instance)
        return;
    Kex::onDestroyUnitE.Remove(&OnUnitDestroyed);
    Kex::onPlayerStartMoveE.Remove(&Clear);
    Kex::onShootTargetChangedE.Remove(&OnShootTargetChanged);
    _instance = nullptr;
}

SOBounceManager& SOBounceManager::GetInstance()
{
    CreateInstance();
    return *_instance;
}

bool SOBounceManager::AddMonster(const Ref<Engine::Collider>& col)
{
    if (Contains(col))
        return false;
    GetInstance().bouncedMonsterList.Add(col);
    return true;
}

bool SOBounceManager::Contains(const Ref<Engine::Collider>& col)
{
    // Null counts as contained, so AddMonster turns it away and the list receives no null from
    // there.
    return !col || GetInstance().bouncedMonsterList.Contains(col);
}

void SOBounceManager::RemoveMonster(const Ref<Engine::Collider>& col)
{
    GetInstance().bouncedMonsterList.Remove(col);
}

void SOBounceManager::Clear()
{
    GetInstance().bouncedMonsterList.Clear();
}

List<Ref<Engine::Collider>> SOBounceManager::GetBounceMonsters()
{
    return GetInstance().bouncedMonsterList;
}

void SOBounceManager::ResetLimit(int)
{
    CreateInstance();
}

} // namespace Kestrix
