/*
 * Runs waves, either authored in waveList or generated without end. StartWaves picks the source,
 * RunWave starts a RunSubWave for each sub-wave, and these spawn the units and count them in the
 * wave. A wave clears and pays once it is marked spawned and its activeUnitCount is 0.
 * ClearWaveIfEmpty tests this both when a unit is gone and when spawning ends, since either can
 * come last, and then starts the next wave unless the scripts do so. currentWaveIDX moves on when
 * a wave is started, before its delay.
 */
#include "battle/core/units/Unit.h"
#include "battle/world/areas/KexArea.h"
#include "battle/world/spawning/UnitSpawner.h"

#include <stdexcept>

namespace Kestrix {
namespace {

using Engine::Math::WrappingAdd;
using Engine::Strings::Format;

constexpr float GeneratedStartDelay = 0.5f;
constexpr float LeastGeneratedInterval = 1;
constexpr float GreatestGeneratedInterval = 2;

// Works in double so that a large product cannot overflow an int. With start 8 and increment 4,
// wave 0 gives 8 and wave 3 gives 20.
int ValueAtWave(int number, int start, int increment)
{
    return Engine::Math::ToInt(start + static_cast<double>(number) * increment);
}

/// One unit each, then random shares of the rest in turn.
void ShareOutUnits(const List<Ref<SubWave>>& subWaves, int total)
{
    if (subWaves.IsEmpty())
        return;
    for (const Ref<SubWave>& subWave : subWaves)
        subWave->count = 1;
    // A total below the number of sub-waves leaves no rest, so each keeps its one unit. With 8
    // units over 3 sub-waves the rest is 5, and shares of 2, 2 and 1 give counts of 3, 3 and 2.
    int rest = std::max(total, subWaves.Count()) - subWaves.Count();
    for (int turn = 0; rest > 0; ++turn) {
        const int share = Engine::Random::Range(1, rest);
        subWaves[turn % subWaves.Count()]->count += share;
        rest -= share;
    }
}

void ShowEntranceEffect(const SubWave& subWave, Engine::Transform& unit)
{
    const Ref<Engine::SceneObject> effect = Engine::Instantiate(subWave.effectObj, unit.Position(), unit.Rotation());
    Engine::Transform& place = effect->GetTransform();
    const Quaternion turn = Quaternion::Euler(subWave.effectRotation);
    // A relative effect follows the unit as its child. Any other stays in the world, moved by an
    // offset that is measured in the frame it took over from the unit.
    if (subWave.relativeEffect) {
        place.SetParent(unit);
        place.SetLocalPosition(subWave.effectOffset);
        place.SetLocalRotation(turn);
    } else {
        place.SetPositionAndRotation(place.TransformPoint(subWave.effectOffset), turn * place.Rotation());
    }
    Engine::Destroy(effect, subWave.effectDuration);
}

} // namespace

void UnitSpawner::StartWaves()
{
    if (endlessWave)
        SpawnGeneratedWave(startDelay);
    else if (!manualSpawnWave)
        SpawnWaveFromList(startDelay);
}

void UnitSpawner::SpawnWaveFromList(float delay)
{
    // Empty entries are logged and passed over. When none is left, the index stays on the last
    // entry.
    while (waveList.HasIndex(currentWaveIDX + 1)) {
        if (const Ref<Wave> wave = waveList[++currentWaveIDX]) {
            StartSequence(RunWave(wave, delay));
            return;
        }
        Engine::Log::Warning(UnknownWave(currentWaveIDX));
    }
    Report(" - all waves cleared");
    Cleared();
}

void UnitSpawner::SpawnGeneratedWave(float delay)
{
    waveE = GenerateWave(++currentWaveIDX);
    StartSequence(RunWave(waveE, delay));
}

// Gives at least 1, even for wave 0, but no more than there are templates, because GenerateWave
// draws a different entry for each sub-wave. An empty unit list gives 0.
int UnitSpawner::DrawSubWaveCount(int number) const
{
    const int wanted = std::min(Engine::Random::Range(1, number), maxSubWaveCount);
    return std::min(std::max(wanted, 1), spawnUnitList.Count());
}

Ref<Wave> UnitSpawner::GenerateWave(int number)
{
    const Ref<Wave> wave = New<Wave>();
    wave->waveID = number;
    wave->spawnArea = RandomArea();
    wave->creditGain = ValueAtWave(number, startingCredit, creditIncrement);
    wave->scoreGain = ValueAtWave(number, startingScore, scoreIncrement);

    // A new wave comes with one default sub-wave, which has no template.
    wave->subWaveList.Clear();
    for (int count = DrawSubWaveCount(number); count > 0; --count)
        wave->subWaveList.Add(New<SubWave>());
    ShareOutUnits(wave->subWaveList, ValueAtWave(number, unitCount, unitCountInc));

    // Drawing from a clone without putting back leaves spawnUnitList whole and uses no entry
    // twice.
    List<Ref<Unit>> unused = spawnUnitList.Clone();
    for (const Ref<SubWave>& subWave : wave->subWaveList) {
        const int pick = Engine::Random::Range(0, unused.Count());
        subWave->unitPrefab = unused[pick];
        unused.RemoveAt(pick);
        subWave->startDelay = GeneratedStartDelay;
        subWave->interval = Engine::Random::Range(LeastGeneratedInterval, GreatestGeneratedInterval);
        subWave->spawnArea = RandomArea();
    }
    return wave;
}

Engine::Sequence UnitSpawner::RunWave(Ref<Wave> wave, float delay)
{
    co_await Engine::Seconds(delay);
    // The first wave keeps the starting value. With an increment of 5, the value has risen by 10
    // when the third wave spawns.
    if (currentWaveIDX > 0)
        SpawnHP() += hitPointIncrement;
    // Resets only the progress of this run. activeUnitCount stays, since units of an earlier run
    // may still be counted in it.
    wave->subWaveSpawned = 0;
    wave->_spawnedAny = false;
    for (int index = 0; index < wave->subWaveList.Count(); ++index) {
        if (index > 0)
            co_await Engine::NextFrame();
        StartSequence(RunSubWave(wave, index));
    }
    while (wave->subWaveSpawned < wave->subWaveList.Count())
        co_await Engine::NextFrame();
    FinishSpawning(*wave);
}

// The last unit may be gone before spawning ends, when UnitCleared could not yet clear the wave,
// so the test is repeated here. _awaitsClearing keeps a wave that has paid since its last spawn
// from paying again.
void UnitSpawner::FinishSpawning(Wave& wave)
{
    wave.spawned = true;
    Report(Format(" - wave {0} spawned complete", currentWaveIDX));
    // Clearing an empty wave would make an endless spawner pay for ever.
    if (!wave._spawnedAny)
        Engine::Log::Warning(Format("{0} - wave {1} has spawned no unit and will not clear", Name(), wave.waveID));
    else if (wave._awaitsClearing)
        ClearWaveIfEmpty(wave);
}

Engine::Sequence UnitSpawner::RunSubWave(Ref<Wave> wave, int index)
{
    const Ref<SubWave> subWave = wave->subWaveList.HasIndex(index) ? wave->subWaveList[index] : nullptr;
    if (subWave) {
        const Ref<KexArea> area = subWave->spawnArea ? subWave->spawnArea : Areas()[0];
        co_await Engine::Seconds(subWave->startDelay);
        for (int i = 0; subWave->unitPrefab && i < subWave->count; ++i) {
            if (i > 0)
                co_await Engine::Seconds(subWave->interval);
            // The template is tested again because it may have gone during the wait.
            if (subWave->unitPrefab)
                SpawnInWave(*wave, index, *subWave, *area);
        }
    }
    // Counted even for an empty entry or a missing template, since RunWave waits until every
    // sub-wave has reported.
    wave->subWaveSpawned = WrappingAdd(wave->subWaveSpawned, 1);
}

void UnitSpawner::SpawnInWave(Wave& wave, int index, const SubWave& subWave, const KexArea& area)
{
    const Quaternion rotation = SpawnRotation(area);
    const Ref<Unit> unit = SpawnUnit(*subWave.unitPrefab, area.GetPosition(), rotation);
    // A unit that was not created must not be counted, or the wave would wait for a death that
    // never comes.
    if (!unit)
        return;
    unit->SetWaveID(this, wave.waveID, index + 1);
    unit->configSn = subWave.monsterSn;
    if (subWave.performType >= 0)
        unit->Perform(subWave.performType, subWave.performDuration, true);
    if (subWave.effectObj)
        ShowEntranceEffect(subWave, unit->GetTransform());
    wave.activeUnitCount = WrappingAdd(wave.activeUnitCount, 1);
    wave._spawnedAny = wave._awaitsClearing = true;
}

/// An endless spawner counts every unit in its current wave, whatever the id.
Ref<Wave> UnitSpawner::FindWave(int waveID) const
{
    if (endlessWave)
        return waveE;
    return waveList.HasIndex(waveID) ? waveList[waveID] : nullptr;
}

std::string UnitSpawner::UnknownWave(int waveID) const
{
    return Format("{0} has no wave {1}", Name(), waveID);
}

// Throws for an unknown id, where WaveOrWarning logs and returns null.
void UnitSpawner::RequireWave(int waveID) const
{
    if (!FindWave(waveID))
        throw std::out_of_range(UnknownWave(waveID));
}

Ref<Wave> UnitSpawner::WaveOrWarning(int waveID) const
{
    const Ref<Wave> wave = FindWave(waveID);
    if (!wave)
        Engine::Log::Warning(UnknownWave(waveID));
    return wave;
}

void UnitSpawner::AddUnitToWave(Unit& unit)
{
    if (const Ref<Wave> wave = WaveOrWarning(unit.waveID))
        wave->activeUnitCount = WrappingAdd(wave->activeUnitCount, 1);
    // The unit joins the spawner even when its wave is unknown.
    AddUnit(unit);
}

void UnitSpawner::UnitCleared(int waveID)
{
    if (const Ref<Wave> wave = WaveOrWarning(waveID)) {
        wave->activeUnitCount = WrappingAdd(wave->activeUnitCount, -1);
        ClearWaveIfEmpty(*wave);
    }
}

// Callers must hold a Ref to the wave: SpawnGeneratedWave replaces waveE, and the wave is still
// read after that.
void UnitSpawner::ClearWaveIfEmpty(Wave& wave)
{
    if (!wave.spawned || wave.activeUnitCount != 0)
        return;
    wave._awaitsClearing = false;
    wave.Completed();
    if (endlessWave)
        SpawnGeneratedWave(delayBetweenWave);
    else if (!manualSpawnWave)
        SpawnWaveFromList(delayBetweenWave);
    Report(Format(" - wave {0} cleared", wave.waveID));
}

} // namespace Kestrix
