#pragma once

#include "battle/core/units/UnitTypes.h"
#include "battle/world/spawning/SpawnModes.h"
#include "battle/world/spawning/Wave.h"

namespace Kestrix {

/// Brings units into play: in authored waves, in endless generated ones, or freely up to a limit.
class UnitSpawner : public Engine::Component {
public:
    static void Describe(Engine::Type<UnitSpawner>& type);

    /// Numbers the waves and drops missing areas and templates.
    void Init();
    void InitObjectPool();
    /// What a spawner does when it starts, unless its mode leaves that to the scripts.
    void LuaCallStart();
    /// Works once.
    void StartSpawn();
    /// Starts the waves from the first, beside any that are running. Counts and `spawned` flags stay.
    void RestartSpawn();
    /// Starts the next authored wave, or clears the spawner when there is none.
    void SpawnWaveFromList(float delay);

    /// Counts a unit that a dying one has spawned, in the wave that it names. An unknown wave is logged and skipped.
    void AddUnitToWave(Unit& unit);
    void AddUnit(Unit& unit);
    /// A unit of that wave is gone. An unknown wave is logged and skipped.
    void UnitCleared(int waveID);
    void UnitDestroy();
    void Cleared();
    void AddOnCleared(const Engine::Action& action) { onCleared.Add(action); }

    int GetCurrentWaveIDX() const { return currentWaveIDX; }
    bool IsCleared() const { return cleared; }
    bool IsSpawnCompleted() const;

    std::string spawnerTag;
    _SpawnMode spawnMode = _SpawnMode::WaveBased;
    bool spawnUponStart = true;
    bool manualSpawnWave = false; ///< The scripts start each authored wave.
    float startDelay = 1;
    List<Ref<KexArea>> spawnAreaList;
    bool randomRotation = true;
    bool anchorToPoint = false; ///< For the scripts only, as is the radius.
    float anchorRadius = 3;
    List<Ref<Unit>> spawnUnitList; ///< For free-form spawning and generated waves.

    bool overrideHitPoint = false;
    _OverrideMode overrideHPMode = _OverrideMode::Multiply;
    float startingHitPoint = 25;
    float hitPointIncrement = 5; ///< For each later wave, or each time step of free-form spawning.
    float hitPointTimeStep = 30;

    bool endlessWave = false;
    List<Ref<Wave>> waveList;
    float delayBetweenWave = 3;
    int maxSubWaveCount = 3;
    int unitCount = 8;
    int unitCountInc = 4;
    int startingCredit = 10;
    int creditIncrement = 10;
    int startingScore = 10;
    int scoreIncrement = 10;

    float spawnCD = 1.5f;
    int activeLimit = 10; ///< No cap below 0.
    int limitSpawnCount = 20;
    int limitSpawnTime = 20;
    _SpawnLimitType limitType = _SpawnLimitType::Timed;

    int poolSpawnCount = 5;
    int ID = -1; ///< Given by a UnitSpawnerGroup.

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDebugDraw() override;

    bool UsesWaves() const { return spawnMode == _SpawnMode::WaveBased || spawnMode == _SpawnMode::RandomSubWave; }
    bool DrawsFromUnitList() const;
    void Report(std::string_view text) const { Engine::Log::Info(Name() + std::string(text)); }
    float& SpawnHP();
    const List<Ref<KexArea>>& Areas();
    Ref<KexArea> RandomArea();
    Quaternion SpawnRotation(const KexArea& area) const;
    Ref<Unit> SpawnUnit(Unit& original, Vector3 position, Quaternion rotation);

    void StartWaves();
    void SpawnGeneratedWave(float delay);
    Ref<Wave> GenerateWave(int number);
    int DrawSubWaveCount(int number) const;
    Engine::Sequence RunWave(Ref<Wave> wave, float delay);
    Engine::Sequence RunSubWave(Ref<Wave> wave, int index);
    void SpawnInWave(Wave& wave, int index, const SubWave& subWave, const KexArea& area);
    void FinishSpawning(Wave& wave);
    Ref<Wave> FindWave(int waveID) const;
    std::string UnknownWave(int waveID) const;
    void RequireWave(int waveID) const;
    Ref<Wave> WaveOrWarning(int waveID) const;
    void ClearWaveIfEmpty(Wave& wave);

    Engine::Sequence RunFreeForm();
    Engine::Sequence RunLimitTimer();
    Engine::Sequence RaiseHitPointsOverTime();
    void SpawnFreeUnit();

    Engine::Event<> onCleared;
    bool spawnStarted = false;
    std::optional<float> spawnHP; ///< None until the first start, by whichever route.
    int currentWaveIDX = -1;
    Ref<Wave> waveE; ///< The current generated wave.
    int activeCount = 0;
    int spawnCount = 0;
    int killCount = 0;
    bool cleared = false;
    bool freeformTimeOut = false;
};

} // namespace Kestrix
