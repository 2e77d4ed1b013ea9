/*
 * Registers SubWave and Wave with the engine's type system and pays out a completed wave.
 * UnitSpawner runs the waves and calls Completed when one has no units left, which marks it and
 * passes its credits and score to GameControl.
 */
#include "battle/world/spawning/Wave.h"

#include "battle/core/control/GameControl.h"
#include "battle/core/units/Unit.h"
#include "battle/world/areas/KexArea.h"

namespace Kestrix {

ENGINE_TYPE(SubWave);
ENGINE_TYPE(Wave);

void SubWave::Describe(Engine::Type<SubWave>& type)
{
    type.Constructor<>()
        .Field("count", &SubWave::count)
        .Field("unitPrefab", &SubWave::unitPrefab)
        .Field("monsterSn", &SubWave::monsterSn)
        .Field("startDelay", &SubWave::startDelay)
        .Field("interval", &SubWave::interval)
        .Field("performType", &SubWave::performType)
        .Field("performDuration", &SubWave::performDuration)
        .Field("effectObj", &SubWave::effectObj)
        .Field("effectDuration", &SubWave::effectDuration)
        .Field("relativeEffect", &SubWave::relativeEffect)
        .Field("effectOffset", &SubWave::effectOffset)
        .Field("effectRotation", &SubWave::effectRotation)
        .Field("spawnArea", &SubWave::spawnArea);
}

void Wave::Describe(Engine::Type<Wave>& type)
{
    // The counters and flags that change during a run are registered as ScriptOnly. _spawnedAny
    // and _awaitsClearing are not registered at all; UnitSpawner uses them as a friend.
    type.Constructor<>()
        .Field("waveID", &Wave::waveID)
        .Field("subWaveList", &Wave::subWaveList)
        .Field("creditGain", &Wave::creditGain)
        .Field("scoreGain", &Wave::scoreGain)
        .Field("spawnArea", &Wave::spawnArea)
        .Field("activeUnitCount", &Wave::activeUnitCount, Engine::ScriptOnly)
        .Field("subWaveSpawned", &Wave::subWaveSpawned, Engine::ScriptOnly)
        .Field("spawned", &Wave::spawned, Engine::ScriptOnly)
        .Field("cleared", &Wave::cleared, Engine::ScriptOnly)
        .Method("Completed", &Wave::Completed);
}

// Does not look at cleared first: for a spawner's waves, ClearWaveIfEmpty decides when payment is
// due.
void Wave::Completed()
{
    cleared = true;
    GameControl::GainCredits(creditGain);
    GameControl::GainScore(scoreGain);
}

} // namespace Kestrix
