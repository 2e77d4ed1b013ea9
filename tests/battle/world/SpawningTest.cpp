/*
 * Drives unit spawners, object pools and spawn areas through simulated battle time and checks who
 * enters the battle, when waves complete and clear, and what they pay. Most tests build a spawner
 * from JSON fields, let time run, and read the living monsters back from the UnitTracker. Killing
 * those monsters moves a wave towards its clearing, which then shows in flags, callbacks, log
 * lines and the credits of the battle's control. Several expectations rest on default delays and
 * hit points that the JSON leaves out, so a changed default in the spawner shows up here.
 */
#include "battle/world/areas/KexArea.h"
#include "battle/world/spawning/UnitSpawner.h"
#include "battle/world/spawning/UnitSpawnerGroup.h"
#include "battle/world/spawning/UnitSpawnerTracker.h"
#include "foundation/pools/ObjectPoolManager.h"
#include "tests/battle/world/WorldTest.h"

namespace {

using namespace Kestrix;
using namespace Testing;
using testing::ElementsAre;
using testing::SizeIs;

class SpawningTest : public WorldTest {
protected:
    // The spawned units take this player as their target, so it has to exist before the first
    // wave.
    SpawningTest() { AddPlayer({50, 0, 0}); }

    static List<Ref<Unit>> Monsters() { return UnitTracker::GetUnitsByType(Kex::UT_Monster); }
    // Waits for an exact number of living monsters and gives up at the limit. Callers that go on
    // to index Monsters() assert the result first, since the list may still be empty after a
    // failure.
    static bool Await(int count)
    {
        return RunUntil([=] { return Monsters().Count() == count; }, 3000);
    }
    // Gives one line per living monster: name, wave, sub-wave and hit points. "Brute_1 0.2 25" is
    // a Brute of wave 0 and sub-wave 2 with 25 hit points. Waves count from 0 here but sub-waves
    // from 1, and free-form units carry -1 for both.
    static std::vector<std::string> Roll()
    {
        std::vector<std::string> roll;
        for (const Ref<Unit>& unit : Monsters())
            roll.push_back(Engine::Strings::Format("{0} {1}.{2} {3}", unit->Name(), unit->waveID, unit->subWaveID,
                                                   unit->hitPoint));
        return roll;
    }
};

TEST_F(SpawningTest, AuthoredWavesRunPayAndClear)
{
    const auto spawner = Add<UnitSpawner>(R"("overrideHitPoint": true, "overrideHPMode": "Replace", "waveList": [
        {"creditGain": 3, "scoreGain": 7, "subWaveList": [
            {"unitPrefab": "@Grunt", "count": 2, "monsterSn": 41},
            {"unitPrefab": "@Brute", "count": 1, "startDelay": 0.5}]},
        {"creditGain": 10, "subWaveList": [{"unitPrefab": "@Grunt", "count": 1}]}])");
    int clearings = 0;
    spawner->AddOnCleared([&] { ++clearings; });
    RunSeconds(0.95f);
    EXPECT_THAT(Roll(), SizeIs(0));
    EXPECT_EQ(UnitSpawnerTracker::GetSpawnerCount(), 1);
    RunSeconds(1.3f);
    // The Brute's extra delay of 0.5 seconds puts it between the two Grunts. Replace mode swaps
    // the template's 10 hit points for 25, and the next wave gets 30.
    EXPECT_THAT(Roll(), ElementsAre("Grunt_0 0.1 25", "Brute_1 0.2 25", "Grunt_2 0.1 25"));
    EXPECT_EQ(Monsters()[0]->configSn, 41);
    EXPECT_EQ(Monsters()[0]->target, GameControl::GetPlayer());
    EXPECT_EQ(spawner->Owner().tag, "UnitSpawner");

    KillMonsters();
    // Just short of the delay between waves: wave 0 has already paid, but wave 1 has not yet
    // appeared.
    RunSeconds(2.9f);
    EXPECT_EQ(std::pair(control->credits, control->score), std::pair(3, 7));
    EXPECT_FALSE(spawner->IsSpawnCompleted());
    EXPECT_THAT(Roll(), SizeIs(0));
    ASSERT_TRUE(Await(1));
    EXPECT_THAT(Roll(), ElementsAre("Grunt_3 1.1 30"));
    RunFrames(2);
    KillMonsters();
    ASSERT_TRUE(RunUntil([&] { return spawner->IsCleared(); }));
    EXPECT_EQ(clearings, 1);
    // 3 credits from wave 0 and 10 from wave 1.
    EXPECT_EQ(control->credits, 13);
    EXPECT_EQ(UnitSpawnerTracker::GetSpawnerCount(), 0);
    // A superset match, because the spawner may log other lines as well.
    EXPECT_THAT(TakeLog(Engine::LogKind::Information),
                testing::IsSupersetOf(
                    {"Thing - wave 0 spawned complete", "Thing - wave 1 cleared", "Thing - all waves cleared"}));
}

// Membership in the battle follows the pool's Spawn and Unspawn, not the active flag of the
// object.
TEST_F(SpawningTest, OnlyTheUnitsThatAPoolHandsOutAreInTheBattle)
{
    const auto grunt = ObjectPoolManager::Spawn(MonsterTemplate(), Vector3::Zero, {});
    EXPECT_EQ(Monsters().Count(), 1) << "the new pool's spare is not";
    grunt->SetActive(false);
    EXPECT_EQ(Monsters().Count(), 1) << "one that is only switched off stays";
    ObjectPoolManager::Unspawn(grunt);
    EXPECT_EQ(Monsters().Count(), 0);
}

TEST_F(SpawningTest, AWaveClearsOnceWhenItsUnitsDieBeforeItHasFinishedSpawning)
{
    // The second sub-wave names no prefab and starts after 5 seconds. It keeps the wave spawning
    // long after the only Grunt has died.
    const auto spawner = Add<UnitSpawner>(R"("waveList": [{"creditGain": 1, "subWaveList": [
        {"unitPrefab": "@Grunt", "count": 1}, {"startDelay": 5}]}])");
    for (const int run : {1, 2}) {
        ASSERT_TRUE(Await(1));
        KillMonsters();
        RunSeconds(6);
        EXPECT_TRUE(spawner->IsCleared());
        // One credit per run. A wave that cleared twice would already show 2 after the first run,
        // and one that a restart failed to reopen would still show 1 after the second.
        EXPECT_EQ(control->credits, run);
        spawner->RestartSpawn();
    }
    // The log counts sub-waves from 0, unlike the roll.
    EXPECT_TRUE(Logged("unit prefab for wave-0, subwave-1 is unspecified"));
}

TEST_F(SpawningTest, OffspringKeepTheirWaveOpenAndAManualWaveWaits)
{
    const auto spawner = Add<UnitSpawner>(R"("manualSpawnWave": true, "waveList": [
        {"subWaveList": [{"unitPrefab": "@Brute", "count": 1}]}, {"subWaveList": [{"unitPrefab": "@Grunt"}]}])");
    RunSeconds(2);
    // -1 means that no wave has been started, and in manual mode time alone does not change that.
    EXPECT_EQ(spawner->GetCurrentWaveIDX(), -1);
    spawner->SpawnWaveFromList(0);
    ASSERT_TRUE(Await(1));
    Monsters()[0]->isSpawnUponDestroy = true;
    // Wave 1 serves here as a place where "@Grunt" is resolved to a prefab. It is never started,
    // so the roll is empty at the end.
    Monsters()[0]->spawnUponDestroy = spawner->waveList[1]->subWaveList[0]->unitPrefab;
    KillMonsters();
    RunSeconds(2);
    EXPECT_THAT(Roll(), SizeIs(2));
    // The Brute is dead, but its two offspring count as units of wave 0 and hold it open until
    // they die too.
    EXPECT_FALSE(spawner->waveList[0]->cleared);
    KillMonsters();
    RunSeconds(6);
    EXPECT_TRUE(spawner->waveList[0]->cleared);
    EXPECT_THAT(Roll(), SizeIs(0));
}

TEST_F(SpawningTest, EndlessWavesGrow)
{
    // The null entry in the unit list must not cost a wave any of its units.
    const auto spawner = Add<UnitSpawner>(R"("endlessWave": true, "spawnUnitList": ["@Grunt", null, "@Brute"],
        "unitCount": 2, "unitCountInc": 1, "delayBetweenWave": 0)");
    for (int wave = 0; wave < 4; ++wave) {
        ASSERT_TRUE(RunUntil([&] { return Logged(Engine::Strings::Format("wave {0} spawned complete", wave)); }, 900));
        // 2, 3, 4 and 5 units: the starting count plus one more for each wave already played.
        EXPECT_EQ(Monsters().Count(), 2 + wave);
        KillMonsters();
        // The index moves on only after the wave has cleared, so this wait keeps the next round
        // from counting units of the old wave.
        ASSERT_TRUE(RunUntil([&] { return spawner->GetCurrentWaveIDX() == wave + 1; }));
    }
    EXPECT_EQ(std::pair(control->credits, control->score), std::pair(100, 100));
    EXPECT_FALSE(spawner->IsCleared() || spawner->IsSpawnCompleted());
}

TEST_F(SpawningTest, FreeFormKeepsItsCapAndItsCountLimit)
{
    const auto spawner = Add<UnitSpawner>(R"("spawnMode": "FreeForm", "limitType": "Count", "limitSpawnCount": 5,
        "activeLimit": 2, "spawnCD": 0.1, "spawnUnitList": ["@Grunt"])");
    RunSeconds(2);
    EXPECT_THAT(Roll(), ElementsAre("Grunt_0 -1.-1 10", "Grunt_1 -1.-1 10"));
    spawner->AddUnit(AddMonster({})); // As offspring would, it jumps past the cap.
    RunSeconds(1);
    // Three alive is above the cap of 2, so the spawner adds nothing during this second.
    EXPECT_THAT(Roll(), SizeIs(3));
    KillMonsters();
    RunSeconds(2);
    EXPECT_THAT(Roll(), SizeIs(2));
    // The unit added by hand counts towards the limit: 2 spawned, 1 added and 2 more after the
    // kill make 5. Completed means that no more will come; cleared also needs the last two dead.
    EXPECT_TRUE(spawner->IsSpawnCompleted());
    EXPECT_FALSE(spawner->IsCleared());
    KillMonsters();
    EXPECT_TRUE(RunUntil([&] { return spawner->IsCleared(); }));
    EXPECT_TRUE(Logged("Thing (UnitSpawner) is cleared"));
}

TEST_F(SpawningTest, TimedFreeFormRaisesHitPointsAndEnds)
{
    const auto spawner = Add<UnitSpawner>(R"("spawnMode": "FreeForm", "limitSpawnTime": 4, "spawnUnitList": ["@Grunt"],
        "overrideHitPoint": true, "overrideHPMode": "Addition", "hitPointTimeStep": 2)");
    RunSeconds(8);
    // Addition puts 25 on top of the template's 10, which gives 35. The Grunt that comes after the
    // time step of 2 seconds gets 5 more. After 4 seconds the spawning ends, so the remaining time
    // adds no unit.
    EXPECT_THAT(Roll(), ElementsAre("Grunt_0 -1.-1 35", "Grunt_1 -1.-1 35", "Grunt_2 -1.-1 40"));
    EXPECT_TRUE(spawner->IsSpawnCompleted());
}

TEST_F(SpawningTest, ScriptsFillAndStartASpawner)
{
    SetGlobal("spawner", Add<UnitSpawner>(R"("spawnMode": "RandomSubWave", "spawnUnitList": ["@Grunt"])"));
    // With no waves in its list the spawner stays idle and is not counted by the tracker.
    RunSeconds(2);
    EXPECT_EQ(UnitSpawnerTracker::GetSpawnerCount(), 0);
    // A new Wave already holds one sub-wave, so index 0 can be written at once. The wave is filled
    // and added before Init, and LuaCallStart comes last.
    RunLua(R"(
        local wave = Kestrix.Wave()
        wave.subWaveList[0].unitPrefab, wave.subWaveList[0].count = spawner.spawnUnitList[0], 1
        spawner.waveList:Add(wave)
        spawner:AddOnCleared(function() done = true end)
        spawner:Init()
        spawner:LuaCallStart())");
    ASSERT_TRUE(Await(1));
    KillMonsters();
    EXPECT_TRUE(RunUntil([&] { return Eval<bool>("done == true"); }));
    EXPECT_THAT(LuaErrorOf("spawner:UnitCleared(4)"), testing::HasSubstr("Thing has no wave 4"));
}

TEST_F(SpawningTest, ARestartAloneStartsWithTheStartingHitPointsAndPlaysTheEntrance)
{
    // The area has no size, so the point it gives is its own position and the expected places are
    // exact.
    const auto spawner =
        Add<UnitSpawner>(R"("spawnUponStart": false, "overrideHitPoint": true, "randomRotation": false,
        "waveList": [{"subWaveList": [
            {"unitPrefab": "@Grunt", "count": 1, "performType": 0, "performDuration": 1, "spawnArea": "Area",
             "effectObj": "@Spark", "effectDuration": 1, "effectOffset": [0, 0, 2]}]}])",
                         R"("children": [{"name": "Area", "position": [5, 0, 0], "rotation": [20, 90, 0],
        "scale": [0, 0, 0], "components": [{"type": "Kestrix.KexArea"}]}])");
    spawner->RestartSpawn();
    ASSERT_TRUE(Await(1));
    RunFrames(5);
    // No hit point mode is named here, and the template's 10 and the base of 25 give their
    // product.
    EXPECT_EQ(Monsters()[0]->hitPoint, 250);
    EXPECT_TRUE(Monsters()[0]->IsInvincible());
    // The offset of 2 along z is turned by the area's yaw of 90 degrees onto x: 5 + 2 = 7. The
    // pitch of 20 degrees is left out, or the effect would not be at height 0.
    EXPECT_THAT(PlacesOf("Spark"), ElementsAre(IsNear({7, 0, 0})));
    RunSeconds(1.1f);
    EXPECT_THAT(Shown("Spark"), SizeIs(0));
}

TEST_F(SpawningTest, MistakesInALevelAreLogged)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"("waveList": [{"subWaveList": []}])", "wave 0 has spawned no unit"},
        {R"("waveList": [{}])", "unit prefab for wave-0, subwave-0 is unspecified"},
        {R"("waveList": [null])", "Thing has no wave 0"},
        {R"("spawnAreaList": [null])", "has no spawn area"},
        {R"("endlessWave": true)", "No unit has been specified for unit spawner"},
        {R"("spawnMode": "FreeForm")", "No unit has been specified for unit spawner"},
    };
    for (const auto& [fields, line] : cases) {
        // Two cases expect the same text, so a line left over from the previous case would let the
        // next one pass unchecked.
        log.clear();
        Add<UnitSpawner>(fields);
        RunSeconds(1.2f);
        EXPECT_TRUE(Logged(line)) << fields;
    }
    EXPECT_EQ(control->credits, 0);

    const auto group =
        Add<UnitSpawnerGroup>(R"("Spawners": [null, "Second"])",
                              R"("children": [{"name": "Second", "components": [{"type": "Kestrix.UnitSpawner"}]}])");
    // A missing entry keeps its number: the null is spawner 1 and "Second" is spawner 2.
    EXPECT_EQ(group->Spawners[1]->ID, 2);
    EXPECT_TRUE(Logged("spawner 1 is missing"));
}

TEST_F(SpawningTest, AreasGivePointsAllOverTheirShape)
{
    const auto area = Add<KexArea>("", R"("position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [1, 2, 4])");
    const auto spread = [&] {
        Engine::Bounds bounds{{10, 0, 0}, {}};
        for (int i = 0; i < 2000; ++i)
            bounds.Encapsulate(area->GetPosition());
        return bounds.extents;
    };
    // The scale is the reach from the centre, not the full width. The yaw of 90 degrees lays the z
    // scale of 4 along x and the x scale of 1 along z. The y scale has no effect on the points.
    EXPECT_THAT(spread(), IsNear({4, 0, 1}, 0.05f));
    area->type = KexArea::_AreaType::Circle;
    // The circle reaches 4 both ways although the x scale is 1. Few random points fall close to
    // the rim at its outermost places, hence the wider tolerance.
    EXPECT_THAT(spread(), IsNear({4, 0, 4}, 0.3f));
}

} // namespace
