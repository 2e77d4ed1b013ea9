/*
 * Spawns units from waves or freely from a list, and counts the living and the dead. Init prepares
 * the lists, then LuaCallStart creates the object pools, registers the spawner with the tracker
 * and may start spawning. The component makes both calls itself except in RandomSubWave mode,
 * where they are left to scripts. SpawnUnit takes a unit from its pool and AddUnit hooks its
 * destruction to UnitDestroy. Cleared ends the spawner's part and reports it.
 */
#include "battle/world/spawning/UnitSpawner.h"

#include "battle/core/control/GameControl.h"
#include "battle/core/units/Unit.h"
#include "battle/world/areas/KexArea.h"
#include "battle/world/spawning/UnitSpawnerTracker.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {
namespace {

// The pool size for each entry of spawnUnitList. Units of listed waves use poolSpawnCount instead.
constexpr int UnitListPoolSize = 5;
constexpr Color AreaColor{1, 0, 0.5f, 1};

} // namespace

ENGINE_ENUM(_SpawnMode, WaveBased, FreeForm, RandomSubWave);
ENGINE_ENUM(_SpawnLimitType, Count, Timed, None);
ENGINE_TYPE(UnitSpawner, Engine::Component);

void UnitSpawner::Describe(Engine::Type<UnitSpawner>& type)
{
    type.Field("spawnerTag", &UnitSpawner::spawnerTag)
        .Field("spawnMode", &UnitSpawner::spawnMode)
        .Field("spawnUponStart", &UnitSpawner::spawnUponStart)
        .Field("manualSpawnWave", &UnitSpawner::manualSpawnWave)
        .Field("startDelay", &UnitSpawner::startDelay)
        .Field("spawnAreaList", &UnitSpawner::spawnAreaList)
        .Field("randomRotation", &UnitSpawner::randomRotation)
        .Field("anchorToPoint", &UnitSpawner::anchorToPoint)
        .Field("anchorRadius", &UnitSpawner::anchorRadius)
        .Field("spawnUnitList", &UnitSpawner::spawnUnitList)
        .Field("overrideHitPoint", &UnitSpawner::overrideHitPoint)
        .Field("overrideHPMode", &UnitSpawner::overrideHPMode)
        .Field("startingHitPoint", &UnitSpawner::startingHitPoint)
        .Field("hitPointIncrement", &UnitSpawner::hitPointIncrement)
        .Field("hitPointTimeStep", &UnitSpawner::hitPointTimeStep)
        .Field("endlessWave", &UnitSpawner::endlessWave)
        .Field("waveList", &UnitSpawner::waveList)
        .Field("delayBetweenWave", &UnitSpawner::delayBetweenWave)
        .Field("maxSubWaveCount", &UnitSpawner::maxSubWaveCount)
        .Field("unitCount", &UnitSpawner::unitCount)
        .Field("unitCountInc", &UnitSpawner::unitCountInc)
        .Field("startingCredit", &UnitSpawner::startingCredit)
        .Field("creditIncrement", &UnitSpawner::creditIncrement)
        .Field("startingScore", &UnitSpawner::startingScore)
        .Field("scoreIncrement", &UnitSpawner::scoreIncrement)
        .Field("spawnCD", &UnitSpawner::spawnCD)
        .Field("activeLimit", &UnitSpawner::activeLimit)
        .Field("limitSpawnCount", &UnitSpawner::limitSpawnCount)
        .Field("limitSpawnTime", &UnitSpawner::limitSpawnTime)
        .Field("limitType", &UnitSpawner::limitType)
        .Field("poolSpawnCount", &UnitSpawner::poolSpawnCount)
        .Field("ID", &UnitSpawner::ID, Engine::ScriptOnly)
        .Method("GetCurrentWaveIDX", &UnitSpawner::GetCurrentWaveIDX)
        .Method("Init", &UnitSpawner::Init)
        .Method("InitObjectPool", &UnitSpawner::InitObjectPool)
        .Method("LuaCallStart", &UnitSpawner::LuaCallStart)
        .Method("StartSpawn", &UnitSpawner::StartSpawn)
        .Method("RestartSpawn", &UnitSpawner::RestartSpawn)
        .Method("SpawnWaveFromList", &UnitSpawner::SpawnWaveFromList)
        .Method("AddUnit", &UnitSpawner::AddUnit)
        .Method("UnitDestroy", &UnitSpawner::UnitDestroy)
        .Method("Cleared", &UnitSpawner::Cleared)
        .Method("IsCleared", &UnitSpawner::IsCleared)
        .Method("IsSpawnCompleted", &UnitSpawner::IsSpawnCompleted)
        .Method("AddOnCleared", &UnitSpawner::AddOnCleared)
        .Method("AddUnitToWave",
                [](UnitSpawner& self, Unit& unit) {
                    // The wave ID comes from a script here, so RequireWave looks at it before it
                    // is used.
                    self.RequireWave(unit.waveID);
                    self.AddUnitToWave(unit);
                })
        .Method("UnitCleared",
                [](UnitSpawner& self, int waveID) {
                    self.RequireWave(waveID);
                    self.UnitCleared(waveID);
                })
        .Holds(&UnitSpawner::onCleared, &UnitSpawner::waveE);
}

void UnitSpawner::OnCreate()
{
    Owner().tag = "UnitSpawner";
    if (spawnMode != _SpawnMode::RandomSubWave)
        Init();
    cleared = false;
}

void UnitSpawner::OnStart()
{
    if (spawnMode != _SpawnMode::RandomSubWave)
        LuaCallStart();
}

void UnitSpawner::OnDebugDraw()
{
    // Goes through the list directly and not through Areas, which would remove entries and could
    // add a component just because something is drawn.
    for (const Ref<KexArea>& area : spawnAreaList) {
        if (area)
            area->gizmoColor = AreaColor;
    }
}

bool UnitSpawner::DrawsFromUnitList() const
{
    // Endless waves draw on the unit list and finite ones on waveList. RandomSubWave gives false
    // here even when endlessWave is set.
    return spawnMode == _SpawnMode::FreeForm || (spawnMode == _SpawnMode::WaveBased && endlessWave);
}

void UnitSpawner::Init()
{
    // The ID is the wave's index in waveList, and gaps count: in a list of a wave, a missing entry
    // and a wave, the last one gets 2. Reordering the list after this would break the match.
    for (int i = 0; i < waveList.Count(); ++i) {
        if (waveList[i])
            waveList[i]->waveID = i;
    }
    spawnUnitList.RemoveIf(std::logical_not());
    // Called for its effect: it removes missing areas and adds the fallback before the first spawn
    // needs one.
    Areas();
    if (DrawsFromUnitList() && spawnUnitList.IsEmpty())
        Engine::Log::Warning("No unit has been specified for unit spawner");
}

void UnitSpawner::InitObjectPool()
{
    if (DrawsFromUnitList()) {
        // Entries are tested although Init removes missing ones, because scripts can call this
        // method on its own.
        for (const Ref<Unit>& original : spawnUnitList) {
            if (original)
                ObjectPoolManager::New(Ref(&original->Owner()), UnitListPoolSize);
        }
        return;
    }
    for (int i = 0; i < waveList.Count(); ++i) {
        const Ref<Wave> wave = waveList[i];
        // A missing wave is skipped without a word. A subwave without a prefab is reported by its
        // two indices, and the remaining ones still get their pools.
        for (int j = 0; wave && j < wave->subWaveList.Count(); ++j) {
            if (const Ref<SubWave> subWave = wave->subWaveList[j]; subWave && subWave->unitPrefab)
                ObjectPoolManager::New(Ref(&subWave->unitPrefab->Owner()), poolSpawnCount);
            else
                Engine::Log::Warning(
                    Engine::Strings::Format("unit prefab for wave-{0}, subwave-{1} is unspecified", i, j));
        }
    }
}

void UnitSpawner::LuaCallStart()
{
    // The pools come first because SpawnUnit draws on them, and the spawner is registered before
    // the first unit can appear.
    InitObjectPool();
    UnitSpawnerTracker::AddSpawner(*this);
    if (spawnUponStart)
        StartSpawn();
}

void UnitSpawner::StartSpawn()
{
    // The order matters: a call on an inactive object returns before the flag is set and so does
    // not use up the start. After one successful start each further call does nothing.
    if (!Owner().ActiveInHierarchy() || std::exchange(spawnStarted, true))
        return;
    spawnHP = startingHitPoint;
    if (UsesWaves())
        StartWaves();
    else if (spawnMode == _SpawnMode::FreeForm)
        StartSequence(RunFreeForm());
}

void UnitSpawner::RestartSpawn()
{
    if (!Owner().ActiveInHierarchy())
        return;
    // Back to before the first wave, whose index is 0. The unit counts, spawnHP and spawnStarted
    // keep their values, so names and totals carry on from the earlier run.
    currentWaveIDX = -1;
    cleared = false;
    for (const Ref<Wave>& wave : waveList) {
        if (wave)
            wave->cleared = false;
    }
    if (UsesWaves())
        StartWaves();
}

// Tells whether all units have been sent out, not whether they are dead. Endless waves never
// complete, missing waves count as done, and an empty waveList is complete at once. In free form a
// limitSpawnCount of 10 is met at the tenth unit, including those that scripts add through
// AddUnit, while the limit type None never completes.
bool UnitSpawner::IsSpawnCompleted() const
{
    if (UsesWaves()) {
        const auto& waves = waveList.Items();
        return !endlessWave &&
               std::all_of(waves.begin(), waves.end(), [](const Ref<Wave>& wave) { return !wave || wave->spawned; });
    }
    if (limitType == _SpawnLimitType::Count)
        return spawnCount >= limitSpawnCount;
    return limitType == _SpawnLimitType::Timed && freeformTimeOut;
}

float& UnitSpawner::SpawnHP()
{
    // Covers a unit spawned before StartSpawn has set the value. The reference lets a caller
    // change the stored hit points in place.
    if (!spawnHP)
        spawnHP = startingHitPoint;
    return *spawnHP;
}

/// Never empty, and without missing entries.
const List<Ref<KexArea>>& UnitSpawner::Areas()
{
    // Repeated on each call because an area can be destroyed after Init. The fallback joins the
    // list, so it is reported and added once for as long as it exists.
    spawnAreaList.RemoveIf(std::logical_not());
    if (spawnAreaList.IsEmpty()) {
        Report(" has no spawn area and uses its own object");
        spawnAreaList.Add(Owner().AddComponent<KexArea>());
    }
    return spawnAreaList;
}

Ref<KexArea> UnitSpawner::RandomArea()
{
    const List<Ref<KexArea>>& areas = Areas();
    // Areas guarantees at least one entry, so there is something to pick from.
    return areas[Engine::Random::Range(0, areas.Count())];
}

Quaternion UnitSpawner::SpawnRotation(const KexArea& area) const
{
    if (!randomRotation)
        return area.GetRotation();
    // A turn in whole degrees about the vertical axis only, which keeps the unit upright.
    return Quaternion::Euler(0, static_cast<float>(Engine::Random::Range(0, 360)), 0);
}

Ref<Unit> UnitSpawner::SpawnUnit(Unit& original, Vector3 position, Quaternion rotation)
{
    // Uses the count from before AddUnit raises it, so the first unit of an original named Wolf is
    // Wolf_0.
    std::string name = Engine::Strings::Format("{0}_{1}", original.Name(), spawnCount);
    const Ref<Engine::SceneObject> object = ObjectPoolManager::Spawn(Ref(&original.Owner()), position, rotation);
    const Ref<Unit> unit = object ? object->GetComponent<Unit>() : nullptr;
    // Covers both a failed spawn and an object without a Unit. Neither is counted, and the caller
    // gets null.
    if (!unit) {
        Engine::Log::Warning(Name() + " - " + name + " is not a unit");
        return nullptr;
    }
    // The name is moved only here because the warning above still needs it. A reused object also
    // loses the name of its earlier life this way.
    object->name = std::move(name);
    unit->target = unit->FindTarget();
    if (overrideHitPoint)
        unit->OverrideHitPoint(SpawnHP(), overrideHPMode);
    AddUnit(*unit);
    return unit;
}

// Call it once for each life of a unit, since a second call would count it twice. Together with
// UnitDestroy it keeps spawnCount equal to activeCount plus killCount: three added and one
// destroyed gives 3, 2 and 1.
void UnitSpawner::AddUnit(Unit& unit)
{
    unit.SetDestroyCallback({this, &UnitSpawner::UnitDestroy});
    ++activeCount;
    ++spawnCount;
}

// The callback brings no unit along, so only the spawner's totals change here and no wave is
// touched.
void UnitSpawner::UnitDestroy()
{
    --activeCount;
    ++killCount;
}

void UnitSpawner::Cleared()
{
    // The tracker and the flag are updated first, so game control and the listeners already find
    // the spawner untracked and cleared when they are called.
    UnitSpawnerTracker::RemoveSpawner(*this);
    cleared = true;
    GameControl::UnitSpawnerCleared(this);
    onCleared();
}

} // namespace Kestrix
