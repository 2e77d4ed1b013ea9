/*
 * Walks players and monsters into triggers, pickups, traps and action areas of a level and checks
 * what each contact sets off. The trigger tests share one place for the trigger and one for the
 * visitor, and move units with Step, which runs two frames so that the contacts arrive. Effects
 * are found again as active copies of the bundle's templates, and script callbacks are read back
 * through Lua globals. The trap tests use a fixture of their own, without a player unless a test
 * adds one. Monsters without a rigid body have separate tests, because their contacts come about
 * in another way.
 */
#include "battle/combat/effects/Effect_DB.h"
#include "battle/world/areas/DefenceConfig.h"
#include "battle/world/areas/KexActionArea.h"
#include "battle/world/collectibles/Collectible.h"
#include "battle/world/spawning/UnitSpawner.h"
#include "battle/world/traps/Kex_Trap.h"
#include "battle/world/triggers/ObjectiveTracker.h"
#include "battle/world/triggers/TriggerPlayer_ActivateObject.h"
#include "battle/world/triggers/TriggerPlayer_CollectibleSpawner.h"
#include "battle/world/triggers/TriggerPlayer_Damage.h"
#include "battle/world/triggers/TriggerPlayer_KexEvent.h"
#include "battle/world/triggers/TriggerPlayer_PlayerSwitch.h"
#include "battle/world/triggers/TriggerPlayer_SendEventToAllAI.h"
#include "battle/world/triggers/TriggerPlayer_Teleport.h"
#include "battle/world/triggers/TriggerUnit_UnitSpawner.h"
#include "engine/assets/AssetBundle.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Instantiate.h"
#include "tests/battle/world/WorldTest.h"

namespace {

using namespace Kestrix;
using namespace Testing;
using testing::ElementsAre;
using testing::SizeIs;

/// Like the sample's monsters: a trigger capsule and no rigid body, which only the unit's own hearing pairs with
/// the triggers of the level.
Ref<UnitAI> AddMonsterWithoutBody(Vector3 at)
{
    const auto grunt = EngineTest::Template(R"({"name": "Grunt", "components": [
        {"type": "CapsuleCollider", "isTrigger": true, "center": [0, 1, 0], "radius": 0.5, "height": 2},
        {"type": "Kestrix.UnitAI", "hitPointFull": 100}]})");
    return Engine::Instantiate(grunt, at, Quaternion::Identity)->GetComponent<UnitAI>();
}

class LevelTriggersTest : public WorldTest {
protected:
    // Off the trigger's centre at (10, 0.5, 0) but still in contact with it, so that a check of
    // positions can tell the place of the visitor from that of the trigger.
    static constexpr Vector3 Doorstep{10, 0, 0.8f};

    // The player is a member with an initialiser and exists before this body runs, so these frames
    // let it settle at the origin before a test adds its trigger.
    LevelTriggersTest() { RunFrames(2); }

    // `children` holds JSON objects separated by commas, without the brackets.
    template <class T>
    static Ref<T> AddTrigger(const std::string& fields, const std::string& children = "")
    {
        return Add<T>(fields, R"("position": [10, 0.5, 0], "children": [)" + children + "]");
    }
    // Enters and leaves again, so that a second call is a new entry and not a longer stay.
    void WalkThrough()
    {
        Step(player, Doorstep);
        Step(player, {});
    }

    UnitPlayer& player = AddPlayer();
};

TEST_F(LevelTriggersTest, ATriggerFiresOnceAndForThePlayerOnly)
{
    Add<Kestrix::AudioManager>();
    // The null in the object list must not keep the gate behind it from being switched on.
    const auto trigger = AddTrigger<TriggerPlayer_ActivateObject>(
        R"("triggeredSFX": "@Beep", "triggerEffObj": "@Spark", "altTriggerEffObj": "@Flash", "objectList": [null])");
    const auto gate = Spawn(R"({"active": false})");
    trigger->objectList.Add(gate);
    const auto objectives = Add<ObjectiveTracker>();
    objectives->triggerList.Add(trigger);
    SetGlobal("trigger", trigger);
    RunLua(R"(
        calls = ""
        trigger:SetTriggerCallback(function() calls = calls .. "callback " end)
        trigger:AddOnTrigger(function() calls = calls .. "action " end))");
    UnitAI& monster = AddMonster({});
    Step(monster, Doorstep);
    // The monster has entered and left by now, and neither may open the gate.
    Step(monster, {-20, 0, 0});
    EXPECT_FALSE(gate->ActiveSelf());

    // With a second collider the player touches the trigger twice in the same step, yet each
    // callback below may run only once.
    player.Owner().AddComponent<Engine::SphereCollider>(); // Two contacts in one step.
    WalkThrough();
    EXPECT_TRUE(gate->ActiveSelf());
    // Listeners added with AddOnTrigger run before the single callback, although the callback was
    // set first.
    EXPECT_EQ(Eval<std::string>("calls"), "action callback ");
    EXPECT_FALSE(trigger);
    // The tracker drops a trigger that has fired, so an empty list means that its objectives are
    // done.
    EXPECT_TRUE(objectives->triggerList.IsEmpty());
    EXPECT_THAT(PlacesOf("Spark"), ElementsAre(IsNear({10, 0.5f, 0})));
    // This kind of trigger leaves the alternative effect unused; the teleport below shows both.
    EXPECT_THAT(Shown("Flash"), SizeIs(0));
    EXPECT_THAT(Playing(), ElementsAre("AudioSource1:Beep"));
}

TEST_F(LevelTriggersTest, ALastingDamageTriggerHurtsAtEachEntry)
{
    // With destroyedAfterTriggered off the trigger outlives the first walk, and the second one
    // hurts again.
    AddTrigger<TriggerPlayer_Damage>(R"("damageMin": 3, "damageMax": 5, "destroyedAfterTriggered": false)");
    WalkThrough();
    WalkThrough();
    // Damage from a trigger has no unit as its source, so scripts that handle hits must cope with
    // a nil srcUnit.
    EXPECT_TRUE(Eval<bool>("hits[1].attack.aStats.damageMax == 5 and hits[1].attack.srcUnit == nil"));
    EXPECT_EQ(player.hitPoint, 94);
}

TEST_F(LevelTriggersTest, EventsReachTheScripts)
{
    AddMonster({-5, 0, 0});
    AddMonster({-9, 0, 0});
    AddTrigger<TriggerPlayer_KexEvent>(R"("param": "door")");
    AddTrigger<TriggerPlayer_SendEventToAllAI>(R"("eventType": "ClearFlag", "param": "calm")");
    // Each monster is destroyed inside its own event handler. The second must still hear the
    // event, so the delivery has to cope with units that leave the battle meanwhile.
    RunLua(R"(
        heard = ""
        function OnEvent(id, text) if id == 27 then heard = heard .. text .. " " end end
        function OnAIEvent(ai, type, name) heard = heard .. type .. name .. " " ai:Destroyed(0) end)");
    WalkThrough();
    // The event type reaches Lua as a number, here 2 for ClearFlag.
    EXPECT_EQ(Eval<std::string>("heard"), "door 2calm 2calm ");
}

TEST_F(LevelTriggersTest, ATeleportNeedsATargetAndMarksBothEnds)
{
    const auto trigger =
        AddTrigger<TriggerPlayer_Teleport>(R"("triggerEffObj": "@Spark", "altTriggerEffObj": "@Flash")");
    WalkThrough();
    // Without a target the walk has no effect and does not use up the trigger.
    ASSERT_TRUE(trigger);
    trigger->targetTransform = Spawn(R"({"position": [0, 0, 30]})")->GetTransform();
    // A single step in, as WalkThrough would move the player back to the origin and hide where the
    // teleport put it.
    Step(player, Doorstep);
    EXPECT_THAT(player.Position(), IsNear({0, 0, 30}));
    // One effect marks the place the player left and the other the place it reached. Exactly one
    // "@Spark" also shows that the first walk made none.
    EXPECT_THAT(PlacesOf("Spark"), ElementsAre(IsNear(Doorstep)));
    EXPECT_THAT(PlacesOf("Flash"), ElementsAre(IsNear({0, 0, 30})));
}

TEST_F(LevelTriggersTest, ASwitchReplacesThePlayerByADifferentOne)
{
    const Ref<UnitPlayer> first = player;
    const auto trigger = AddTrigger<TriggerPlayer_PlayerSwitch>(R"("differentPrefabOnly": true)");
    // No prefab is set yet, so this walk must change nothing.
    WalkThrough();
    // A prefab with the player's own ID is not a different one, and the second walk leaves the
    // player alone too.
    trigger->targetPrefab = Template(Describe<UnitPlayer>(""))->GetComponent<UnitPlayer>();
    WalkThrough();
    ASSERT_EQ(GameControl::GetPlayer(), first);
    trigger->targetPrefab->ID = 2;
    // The switch destroys the old player, so the reference `player` must not be used after this
    // step. WalkThrough would move it once more.
    Step(player, Doorstep);
    EXPECT_FALSE(first);
    EXPECT_EQ(GameControl::GetPlayer()->ID, 2);
    // The new player appears at the trigger's position, not at the doorstep where the old one
    // stood.
    EXPECT_THAT(GameControl::GetPlayer()->Position(), IsNear({10, 0.5f, 0}));
}

TEST_F(LevelTriggersTest, ATriggerStartsCollectibleSpawners)
{
    const auto items = Bundle("items", {{"Coin.template.json", Describe<Collectible>("")}});
    // Both chances are 1, so exactly one coin is certain once the spawner runs. The spawner does
    // not start by itself, and the list's null entry has to be skipped.
    AddTrigger<TriggerPlayer_CollectibleSpawner>(
        R"("spawnerList": [null, "Well"], "destroyedAfterTriggered": false)",
        R"({"name": "Well", "components": [{"type": "Kestrix.CollectibleSpawner",
        "spawnUponStart": false, "startDelay": 0, "spawnChance": 1, "spawnItemList": [{"item": "@Coin", "chance": 1}]}]})");
    RunFrames(5);
    EXPECT_THAT(Engine::SceneObject::FindAll<Collectible>(), SizeIs(0));
    WalkThrough();
    EXPECT_THAT(Engine::SceneObject::FindAll<Collectible>(), SizeIs(1));
}

// A release of unused assets in mid-battle, which scripts may ask for, leaves a spent trigger working too.
class SpentTriggerTest : public LevelTriggersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SpentTriggerTest, ASpentTriggerStillTellsWhenAllItsSpawnersHaveCleared)
{
    const auto trigger = AddTrigger<TriggerUnit_UnitSpawner>(R"("spawnerList": [null])");
    for (const char* delay : {"0", "4"}) {
        // The delays of 0 and 4 seconds keep the two spawners from clearing together. They stand
        // at x = -20, away from the trigger.
        trigger->spawnerList.Add(
            Add<UnitSpawner>(std::string(R"("spawnUponStart": false, "startDelay": )") + delay +
                                 R"(, "waveList": [{"subWaveList": [{"unitPrefab": "@Grunt", "count": 1}]}])",
                             R"("position": [-20, 0, 0])"));
    }
    SetGlobal("trigger", trigger);
    // The script gives up its own reference and collects garbage, so it is not Lua that keeps the
    // trigger alive after it has fired.
    RunLua("cleared = 0 trigger:AddOnCleared(function() cleared = cleared + 1 end) trigger = nil collectgarbage()");
    UnitAI& monster = AddMonster({-5, 0, 0});
    Step(monster, Doorstep);
    Step(monster, {-5, 0, 0});
    // The monster's visit has left the trigger unspent, as it waits for the player by default.
    ASSERT_TRUE(trigger);
    WalkThrough();
    if (GetParam()) {
        RunFrames(1);
        Engine::AssetBundle::UnloadUnusedAssets();
        RunFrames(2);
    }
    // After the first kill the delayed spawner still has its unit to bring, so nothing is
    // reported. The second kill finishes it, and the count of 1 shows that the callback ran once
    // for the whole list and not once per spawner.
    for (const int expected : {0, 1}) {
        KillMonsters();
        RunSeconds(4.5f);
        EXPECT_EQ(Eval<int>("cleared"), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(WithOrWithoutARelease, SpentTriggerTest, ::testing::Bool());

TEST_F(LevelTriggersTest, AUnitTriggerForMonstersHearsAMonsterWithoutABody)
{
    // An empty list is enough here: the trigger is spent and destroyed even with no spawner to
    // start.
    const auto trigger = AddTrigger<TriggerUnit_UnitSpawner>(R"("spawnerList": [])");
    trigger->type = UnitType::Normal;
    const auto monster = AddMonsterWithoutBody({-5, 0, 0});
    RunFrames(2);
    Step(*monster, Doorstep);
    RunFrames(2);
    EXPECT_FALSE(trigger);
}

TEST_F(LevelTriggersTest, AMonsterWithoutABodyPicksAMonsterTriggerPickup)
{
    const auto pickup = Engine::Instantiate(Template(R"({"name": "Bait", "components": [
        {"type": "Kestrix.Collectible", "pickType": "MonsterTrigger"}, {"type": "SphereCollider"}]})"),
                                            Vector3{20, 0, 0}, Quaternion::Identity);
    const auto monster = AddMonsterWithoutBody({-5, 0, 0});
    RunSeconds(0.5f);
    Step(*monster, {20, 0, 0});
    RunSeconds(0.5f);
    // A pickup that was taken is switched off, so the test asks for its activity and not for its
    // existence.
    EXPECT_FALSE(pickup->ActiveInHierarchy());
}

class TrapTest : public WorldTest {
protected:
    static Ref<Kex_Trap> AddTrap(const std::string& fields)
    {
        // The pit's box is 6 wide and centred on the trap, so it reaches 3 to each side. Units at
        // x = 2 and x = -2 are inside, and one at x = 20 is well outside.
        return Add<Kex_Trap>(R"("activeObjects": [null, "Spikes"], "enableColliders": ["Pit"], )" + fields,
                             R"("children": [{"name": "Spikes"}, {"name": "Pit", "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [6, 1, 6]}, {"type": "Kestrix.Kex_TrapCollider", "trap": ".."}]}])");
    }
};

TEST_F(TrapTest, PhasesAlternateUntilItExpires)
{
    const auto trap = AddTrap(R"("startDelay": 2, "cooldown": 3, "selfDestruct": true, "selfDestructDuration": 6)");
    // Shifts the samples to the half seconds, away from the moments when the phases change.
    RunSeconds(0.5f);
    std::string phases;
    for (int second = 0; second < 9; ++second) {
        phases += !trap ? 'x' : Shown("Spikes").empty() ? '.' : '#';
        RunSeconds(1);
    }
    // The samples are taken at 0.5, 1.5 and so on. The trap waits until 2, is active until 3,
    // cools down until 6 and is active again until 7. It is gone at 8, so the 6 seconds of its
    // life count from the end of the start delay.
    EXPECT_EQ(phases, "..#...#.x");

    // With no active time the spikes must never show, not even for one frame.
    AddTrap(R"("activeDuration": 0)");
    EXPECT_FALSE(RunUntil([] { return !Shown("Spikes").empty(); }, 30));
}

TEST_F(TrapTest, UnitsOfTheRightKindsGetEffectsOnceASecondWhileInside)
{
    DefineEffect(3, EffectDurationType::Once);
    UnitPlayer& player = AddPlayer({2, 0, 0});
    AddMonster({-2, 0, 0});
    AddTrap(R"("activeDuration": 100, "contactTriggerEffect": true,
        "contactEffects": [{"effectSn": 3, "targetType": "Player"}, {"effectSn": 99, "targetType": "Normal"}])");
    // The list is a handle that shares its contents, so effects given later are seen through it.
    const List<Ref<Effect>> given = Effect_DB::instance->cloneList;
    RunSeconds(2.5f);
    // Three gifts a second apart fit into 2.5 seconds and a fourth does not. Effect 99 is not
    // defined here, so the monster adds nothing to the count.
    ASSERT_EQ(given.Count(), 3);
    EXPECT_EQ(given[0]->owner, &player);
    Step(player, {20, 0, 0});
    RunSeconds(2);
    // Leaving the pit stops the gifts, although the trap is still active.
    EXPECT_EQ(given.Count(), 3);
}

TEST_F(TrapTest, AMonsterWithoutABodyGetsTheEffectsForMonsters)
{
    DefineEffect(3, EffectDurationType::Once);
    AddMonsterWithoutBody({-2, 0, 0});
    AddTrap(R"("activeDuration": 100, "contactTriggerEffect": true,
        "contactEffects": [{"effectSn": 3, "targetType": "Normal"}])");
    const List<Ref<Effect>> given = Effect_DB::instance->cloneList;
    RunSeconds(2.5f);
    EXPECT_EQ(given.Count(), 3);
}

TEST_F(TrapTest, ActionAreasBoundThePlayingField)
{
    // As long as there is no area at all, every place counts as inside.
    EXPECT_TRUE(KexActionArea::IsInsideAnyArea({500, 0, 0}));
    const auto area = Add<KexActionArea>("", R"("scale": [10, 1, 20])");
    // Here the scale is the full width, unlike that of a KexArea: 10 by 20 reaches 5 along x and
    // 10 along z. Height is ignored, so y = 7 is still inside.
    EXPECT_TRUE(KexActionArea::IsInsideAnyArea({4.9f, 7, -9.9f}));
    EXPECT_FALSE(KexActionArea::IsInsideAnyArea({5.1f, 0, 0}));
    // With its last area gone the field is unbounded again, so areas must sign off when they are
    // destroyed.
    Engine::DestroyNow(area);
    EXPECT_TRUE(KexActionArea::IsInsideAnyArea({5.1f, 0, 0}));
}

TEST_F(TrapTest, ScriptsReadTheDefenceAnchors)
{
    Add<DefenceConfig>(
        "", R"("children": [{"name": "Home", "children": [{"name": "A"}, {"name": "B", "active": false}]}])");
    // Anchors that are switched off are listed too. A group without an object in the level is an
    // empty list and not nil.
    RunLua(R"(
        local anchors = Kestrix.DefenceConfig.instance
        assert(anchors.homePos.Count == 2 and anchors.homePos[1].name == "B" and anchors.allyPos.Count == 0))");
}

} // namespace
