/*
 * Runs free-form spawning as coroutines. The main one spawns a random unit from the list every
 * spawnCD seconds, holds back while the active limit is reached, and stops at a time or count
 * limit. It then waits until activeCount has fallen to 0 before it clears the spawner. The side
 * sequences share freeformTimeOut and the spawn hit points with it.
 */
#include "battle/core/units/Unit.h"
#include "battle/world/areas/KexArea.h"
#include "battle/world/spawning/UnitSpawner.h"

namespace Kestrix {

Engine::Sequence UnitSpawner::RunFreeForm()
{
    co_await Engine::Seconds(startDelay);
    if (limitType == _SpawnLimitType::Timed)
        StartSequence(RunLimitTimer());
    if (overrideHitPoint)
        StartSequence(RaiseHitPointsOverTime());
    // The limit timer is already running here, so time spent on an empty list counts against it.
    while (spawnUnitList.IsEmpty())
        co_await Engine::NextFrame();

    while (true) {
        while (activeLimit >= 0 && activeCount >= activeLimit)
            co_await Engine::NextFrame();
        // Tested after the wait above, so a slot that frees up once time has run out is not
        // filled.
        if (limitType == _SpawnLimitType::Timed && freeformTimeOut)
            break;
        SpawnFreeUnit();
        if (limitType == _SpawnLimitType::Count && spawnCount >= limitSpawnCount)
            break;
        co_await Engine::Seconds(spawnCD);
    }

    while (activeCount > 0)
        co_await Engine::NextFrame();
    Report(" (UnitSpawner) is cleared");
    Cleared();
}

Engine::Sequence UnitSpawner::RunLimitTimer()
{
    co_await Engine::Seconds(static_cast<float>(limitSpawnTime));
    freeformTimeOut = true;
}

Engine::Sequence UnitSpawner::RaiseHitPointsOverTime()
{
    while (true) {
        co_await Engine::Seconds(hitPointTimeStep);
        SpawnHP() += hitPointIncrement;
    }
}

void UnitSpawner::SpawnFreeUnit()
{
    spawnUnitList.RemoveIf(std::logical_not());
    if (spawnUnitList.IsEmpty())
        return;
    const Ref<KexArea> area = RandomArea();
    const Vector3 position = area->GetPosition();
    const Quaternion rotation = SpawnRotation(*area);
    SpawnUnit(*spawnUnitList[Engine::Random::Range(0, spawnUnitList.Count())], position, rotation);
}

} // namespace Kestrix
