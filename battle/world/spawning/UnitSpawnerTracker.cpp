/*
 * Keeps one static list of spawners, which adding never fills twice with the same one and a reset
 * hook empties.
 */
#include "battle/world/spawning/UnitSpawnerTracker.h"

#include "battle/world/spawning/UnitSpawner.h"

namespace Kestrix {

static const Engine::ResetHook reset([] { UnitSpawnerTracker::allSpawnerList = {}; });

void UnitSpawnerTracker::AddSpawner(UnitSpawner& spawner)
{
    if (!allSpawnerList.Contains(spawner))
        allSpawnerList.Add(spawner);
}

void UnitSpawnerTracker::RemoveSpawner(UnitSpawner& spawner)
{
    allSpawnerList.Remove(spawner);
}

void UnitSpawnerTracker::ScanForSpawner()
{
    // Assigns a new list, so a holder of the old one sees no later changes.
    allSpawnerList = List<Ref<UnitSpawner>>(Engine::SceneObject::FindAll<UnitSpawner>());
}

} // namespace Kestrix
