/*
 * Runs collectible pickups, their spawners, the air drop and the pulsing look in a simulated
 * battle world and checks what a player would see. Tests describe components as JSON text, spawn
 * them through the fixture's helpers, move units with Step and let simulated time pass before
 * looking at the result. Outcomes are read from the world itself: effects on units, sounds
 * playing, objects shown and the number of collectibles found. The order of steps and the exact
 * waits carry the meaning, since many checks sit just before or just after a delay ends.
 */
#include "battle/world/collectibles/AirDropSupply.h"
#include "battle/world/collectibles/Collectible.h"
#include "battle/world/collectibles/CollectibleDropManager.h"
#include "battle/world/collectibles/CollectibleProps.h"
#include "battle/world/collectibles/CollectibleSpawner.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/text/TextMesh.h"
#include "tests/battle/world/WorldTest.h"
#include "tests/support/Resources.h"

namespace {

using namespace Kestrix;
using namespace Testing;
using testing::ElementsAre;
using testing::SizeIs;

class CollectiblesTest : public WorldTest {
protected:
    // Must equal the effectID written as a literal 5 in Pickup, or Blessed would look for an
    // effect that no pickup gives.
    static constexpr int Blessing = 5;
    static constexpr Vector3 Away{10, 0, 0};

    // The long duration keeps the effect on a unit until the test looks. AddPlayer has already run
    // by then, because member initializers come before the constructor body.
    CollectiblesTest() { DefineEffect(Blessing, EffectDurationType::Durable).duration = 1000; }

    static std::string Pickup(const std::string& fields)
    {
        return Describe<Collectible>(R"("effectID": 5, )" + fields, R"("children": [{"name": "Look"}])",
                                     R"({"type": "SphereCollider"})");
    }
    // Builds a template from the fields and spawns a copy of it, by default at Away, the spot
    // tests step the player onto to touch it.
    static Ref<Collectible> Drop(const std::string& fields, Vector3 position = Away)
    {
        return Template(Pickup(fields))->GetComponent<Collectible>()->SpawnCopy(position);
    }
    // False both for a reference that has become empty and for a pickup that is merely inactive,
    // so picked and expired ones count as gone either way.
    static bool Lies(const Ref<Collectible>& pickup) { return pickup && pickup->Owner().ActiveInHierarchy(); }
    static bool Blessed(const Unit& unit) { return static_cast<bool>(unit.GetExistEffect(Blessing)); }

    UnitPlayer& player = AddPlayer();
};

TEST_F(CollectiblesTest, EachPickTypeIsPickedInItsOwnWay)
{
    // The values index happenings, so both must keep the same order. Never equals the number of
    // happenings and is what the loop counter reaches when nothing picks the item.
    enum Moment { AtOnce, PlayerTouch, MonsterTouch, StageClear, Victory, Never };
    // The skipped moment's action is left out, though its time still passes, which lets a later
    // trigger show. With PlayerTouch skipped, ManualAutoPickOnStageEnd survives the monster's
    // visit and goes at StageClear, so moment ends at 3.
    const struct {
        const char* type;
        Moment skipped, picked;
    } cases[] = {{"ManualPick", Never, PlayerTouch},
                 {"AutoPickOnStageEnd", Never, StageClear},
                 {"AutoPickInstant", Never, AtOnce},
                 {"ManualAutoPickOnStageEnd", Never, PlayerTouch},
                 {"ManualAutoPickOnStageEnd", PlayerTouch, StageClear},
                 {"MonsterTrigger", Never, MonsterTouch},
                 {"ManualPick", PlayerTouch, Victory}};
    UnitAI& monster = AddMonster({-20, 0, 0});
    const auto visit = [](Unit& unit) {
        const Vector3 home = unit.Position();
        Step(unit, Away);
        Step(unit, home);
    };
    const std::function<void()> happenings[] = {[] {}, [&] { visit(player); }, [&] { visit(monster); },
                                                GameControl::StageClear, [] { GameControl::GameOver(true); }};
    for (const auto& [type, skipped, picked] : cases) {
        const auto pickup = Drop(std::string(R"("pickType": ")") + type + '"');
        int moment = AtOnce;
        for (; moment < Never; ++moment) {
            if (moment != skipped)
                happenings[moment]();
            RunSeconds(1.7f);
            if (!Lies(pickup))
                break;
        }
        EXPECT_EQ(moment, picked) << type;
    }
}

TEST_F(CollectiblesTest, APickGivesItsEffectSoundAndSparkOnceAndOnlyAfterTheDelay)
{
    Add<Kestrix::AudioManager>();
    const auto pickup = Drop(R"("triggerEffectObj": "@Spark", "triggerSFX": "@Beep")", {});
    SetGlobal("pickup", pickup);
    // The callback counts its calls, so a pick that reported twice would leave ended at 2.
    RunLua("ended = 0 pickup:SetTriggerCallback(function(it) assert(it == pickup) ended = ended + 1 end)");
    RunSeconds(1);
    EXPECT_TRUE(Lies(pickup));
    // Stepping off and back on makes a fresh contact now that the waiting time is over.
    Step(player, Away);
    Step(player, {});
    EXPECT_TRUE(Blessed(player));
    EXPECT_EQ(Eval<int>("ended"), 1);
    EXPECT_THAT(Playing(), ElementsAre("AudioSource1:Beep"));
    EXPECT_THAT(PlacesOf("Spark"), ElementsAre(IsNear({0, 0.1f, 0})));
    RunSeconds(2.1f);
    EXPECT_THAT(Shown("Spark"), SizeIs(0));
}

TEST_F(CollectiblesTest, AreaAndGlobalEffectsChooseTheirUnits)
{
    // With a radius of 4 around the origin, near at distance 2 is inside and far at 10 is outside.
    // The pet is also at distance 2, so only its unit type can rule it out.
    UnitAI &near = AddMonster({2, 0, 0}), &far = AddMonster(Away), &pet = AddMonster({0, 0, 2}, R"("unitType": "Pet")");
    const std::string common =
        R"("pickType": "AutoPickInstant", "triggerTargetType": "Monster", "triggerAoeRadius": 4, )";
    Drop(common + R"("triggerRange": "AOE")", {});
    RunSeconds(0.5f);
    EXPECT_THAT((std::array{Blessed(near), Blessed(far), Blessed(pet), Blessed(player)}), ElementsAre(1, 0, 0, 0));
    Drop(common + R"("triggerRange": "All")", {});
    RunSeconds(0.5f);
    // The first drop already blessed near, so it proves nothing here and is left out. Now far must
    // be reached, while the pet and the player still fail the target type.
    EXPECT_THAT((std::array{Blessed(far), Blessed(pet), Blessed(player)}), ElementsAre(1, 0, 0));
}

TEST_F(CollectiblesTest, AJumpEndsInAPickWithoutAContact)
{
    const auto pickup = Drop(R"("bounceShowUp": true)", {1.3f, 0, 0});
    // Samples the jump high in the air, at about 3.25 units. By 1.36 seconds in total the pickup
    // must be gone, although the player was never moved onto it.
    RunSeconds(0.66f);
    EXPECT_NEAR(pickup->GetTransform().Position().y, 3.25f, 0.1f);
    RunSeconds(0.7f);
    EXPECT_FALSE(Lies(pickup));
}

TEST_F(CollectiblesTest, AFlightEndsAtThePlayerAlsoInLongFrames)
{
    // Six such frames make 1.98 seconds for a flight from 40 units out. Each frame covers a long
    // stretch, so a flight that only tested for closeness after moving could jump past the player.
    Engine::Time::SetFixedFrameTime(0.33f);
    const auto pickup = Drop(R"("pickType": "AutoPickInstant")", {40, 0, 0});
    RunFrames(6);
    EXPECT_FALSE(Lies(pickup));
}

TEST_F(CollectiblesTest, OneThatExpiresWhileHiddenComesBackVisible)
{
    const auto prefab = Template(Pickup(R"("selfDestruct": true, "selfDestructDuration": 1, "blinkBeforeDestroy": true,
        "blinkDuration": 0.6, "blinkObj": "Look")"))
                            ->GetComponent<Collectible>();
    const auto pickup = prefab->SpawnCopy(Away);
    std::string shown;
    for (int i = 0; i < 12; ++i) {
        RunFrames(5);
        shown += pickup->blinkObj->ActiveSelf() ? '#' : '.';
    }
    // Each mark stands for 5 frames, so the look is seen for four samples and hidden for two,
    // twice over. The last sample is hidden, which means the pickup expires with its look switched
    // off.
    EXPECT_EQ(shown, "####..####..");
    RunFrames(2);
    EXPECT_FALSE(Lies(pickup) || Blessed(player));
    // Expiry has to deactivate the pickup rather than destroy it, since the same object is
    // switched on again here. Its look must return with it instead of staying in the hidden blink
    // phase.
    pickup->Owner().SetActive(true);
    EXPECT_TRUE(pickup->blinkObj->ActiveSelf());
}

TEST_F(CollectiblesTest, ASpawnerKeepsItsLimitItsCooldownsAndItsRisingChance)
{
    const auto items = Bundle("items", {{"Coin.template.json", Pickup(R"("ID": 1)")}});
    // With 0.25 added per failed roll, the chance climbs from -0.75 to 0 on the fourth roll and 1
    // on the eighth. Rolls 0.1 seconds apart after a 1 second delay therefore give nothing by 1.3
    // seconds and a certain coin by 1.9. The list also holds an entry without an item.
    const auto spawner = Add<CollectibleSpawner>(R"("startDelay": 1, "spawnCD": 0.1, "spawnChance": -0.75,
        "failModifier": 0.25, "spawnItemList": [{}, {"item": "@Coin", "chance": 1, "cooldown": 5}])",
                                                 R"("position": [10, 0, 0], "scale": [0, 0, 0])");
    const auto coins = [] { return Engine::SceneObject::FindAll<Collectible>().size(); };
    RunSeconds(1.3f);
    EXPECT_EQ(coins(), 0);
    RunSeconds(0.6f);
    EXPECT_EQ(coins(), 1);
    // Longer than the coin's 5 second cooldown, so it is the coin still lying there that holds
    // back a second one.
    RunSeconds(7);
    EXPECT_EQ(coins(), 1);
    Step(player, Away);
    Step(player, {});
    EXPECT_EQ(coins(), 0);
    ASSERT_TRUE(RunUntil(coins, 60));
    RunSeconds(0.2f);
    Step(player, Away);
    Step(player, {});
    // Together with the short wait before it this stays under the 5 second cooldown, so no new
    // coin may appear yet.
    RunSeconds(4);
    EXPECT_EQ(coins(), 0);
}

TEST_F(CollectiblesTest, ScriptsDropItemsByIdAndByChance)
{
    ProvideResources(
        {{"Coin.template.json", Pickup(R"("ID": 7)")},
         {"CollectibleDB.json", R"({"type": "Kestrix.Collectible_DB", "collectibleList": [null, "@Coin"]})"}});
    SetGlobal("loader", Make<ResModuleUtility>("Battle"));
    // UnitDestroyed must be harmless before a manager exists, and DropItem gives nil both before
    // the database is loaded and for the unknown ID 8. The database list starts with a null that
    // the lookup has to pass over.
    RunLua(R"(
        Drops, at = Kestrix.CollectibleDropManager, Vector3(20, 2, 0)
        Drops.UnitDestroyed(at)
        assert(Drops.DropItem(7, at) == nil)
        Kestrix.Collectible_DB.Init(loader)
        assert(Drops.DropItem(8, at) == nil)
        coin = Drops.DropItem(7, at))");
    EXPECT_THAT(Eval<Vector3>("coin.transform.position"), IsNear({20, 2, 0}, 1.5f));

    Spawn(Describe<CollectibleDropManager>("", "", R"({"type": "Kestrix.CollectibleSpawner", "spawnChance": 1,
        "startDelay": 0, "spawnItemList": [{"item": "@Coin", "chance": 1, "cooldown": 0}]})"));
    RunSeconds(0.5f);
    RunLua("Drops.UnitDestroyed(at) Drops.UnitDestroyed(at)");
    // One coin from DropItem and one from each UnitDestroyed call. Chance 1 makes both drops
    // certain, and the zero cooldown lets them follow each other directly.
    EXPECT_THAT(Engine::SceneObject::FindAll<Collectible>(), SizeIs(3));
}

TEST_F(CollectiblesTest, AnAirDropLandsOpensAndReleasesANamedPickup)
{
    const auto items = Bundle("items", {{"Label.template.json", R"({"components": [{"type": "TextMesh"}]})"},
                                        {"Gift.template.json", Pickup(R"("namePrefab": "@Label", "nameSn": 12)")}});
    // The wall's top face is at y = 0, half its height of 1 above its centre, which gives the box
    // falling from y = 6 something to land on.
    AddWall({10, -0.5f, 0}, {4, 1, 4});
    const auto drop = Spawn(Describe<AirDropSupply>(R"("collectible": "@Gift", "box": "Box", "efx": "Dust")",
                                                    R"("position": [10, 0, 0], "children": [{"name": "Dust"},
        {"name": "Box", "position": [0, 6, 0], "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}, {"type": "RigidBody"}]}])",
                                                    R"({"type": "SphereCollider", "radius": 2})"));
    Step(player, {11.5f, 0, 0}); // Too early to count.
    Step(player, {});
    EXPECT_THAT(Shown("Dust"), SizeIs(0));
    RunSeconds(4);
    EXPECT_THAT(Shown("Dust"), SizeIs(1));

    // At 1.5 units from the drop the player is inside the trigger radius of 2 but clear of the
    // small box. The same step before the landing had no effect.
    Step(player, {11.5f, 0, 0});
    Step(player, {});
    RunSeconds(0.9f);
    EXPECT_THAT(Shown("Label"), SizeIs(0));
    RunSeconds(0.2f);
    ASSERT_THAT(PlacesOf("Label"), ElementsAre(IsNear({10, 3, 0})));
    EXPECT_EQ(Shown("Label")[0]->GetComponent<Engine::TextMesh>()->text, "text 12");
    RunSeconds(1);
    // The drop removes itself after releasing the pickup, which leaves this reference empty.
    EXPECT_FALSE(drop);
}

TEST_F(CollectiblesTest, TheLookPulsesAndFacesTheCameraIfThereIsOne)
{
    Engine::Transform& look = Add<CollectibleProps>("", R"("scale": [2, 2, 2])")->GetTransform();
    // These frames run before the test adds a camera, so the pulse must work without one. The
    // scale swings around its starting value of 2, between 1.8 and 2.2.
    RunFrames(20);
    EXPECT_NEAR(look.LocalScale().x, 2 + 0.2f * std::sin(3 * Engine::Time::Now()), 1e-4f);
    const Quaternion facing = AddCamera().GetTransform().Rotation();
    RunFrames();
    EXPECT_EQ(look.Rotation(), facing);
}

} // namespace
