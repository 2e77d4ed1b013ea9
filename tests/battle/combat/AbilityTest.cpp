/*
 * Tests abilities in battle through what they do to units, shots and spawned objects. AbilityTest
 * turns JSON fields into a database, clones abilities from it and lets a manager update them;
 * CustomAbilityTest spawns objects whose components fire by themselves. A test activates
 * something, runs frames, and compares hits, places or times. Reading the hits with TakeStruck
 * also empties that record, so each check sees only what came after the one before. The player
 * stands at (0, 0, -20) and AbilityTest's caster at the origin, which many expected positions rest
 * on.
 */
#include "battle/combat/abilities/AbilityManager.h"
#include "battle/combat/abilities/AbilitySFX.h"
#include "battle/combat/abilities/Ability_DB.h"
#include "battle/combat/abilities/SkillInspector.h"
#include "battle/combat/abilities/custom/Satellite.h"
#include "battle/core/animation/UnitAnimation.h"
#include "battle/world/camera/CameraControl.h"
#include "engine/core/DebugLines.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/media/AudioClip.h"
#include "engine/physics/Collider.h"
#include "tests/battle/combat/CombatTest.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/Resources.h"

namespace Testing {
namespace {

using namespace Kestrix;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;
using ::testing::Pointwise;
using ::testing::UnorderedElementsAre;

// A bare run of fields without braces, so that a test can add more after a comma or wrap it in an
// extra ability.
const std::string Hurts = R"("aStats": {"attackRange": 2047, "damageMin": 1, "aoeRadius": 3})";

class AbilityTest : public CombatTest {
public:
    /// Loads and preloads these definitions, which get the ids 1, 2, ...
    void Define(const std::vector<std::string>& definitions)
    {
        // Each definition is the inside of a JSON object, and its place in the vector gives its
        // id: the second becomes {"ID": 2, ...}. An empty list tells the first entry, which takes
        // no comma before it.
        std::string list;
        int id = 0;
        for (const std::string& fields : definitions)
            list += (list.empty() ? R"({"ID": )" : R"(, {"ID": )") + std::to_string(++id) + ", " + fields + "}";
        ProvideResources({{"Bolt.template.json", KindJson("ShootObject")},
                          {"Mark.template.json", "{}"},
                          {"Warn.template.json", "{}"},
                          {"AbilityDB.json", R"({"type": "Kestrix.Ability_DB", "abilityList": [)" + list + "]}"}});
        // The resources have to be in place by now, because the database and the templates its
        // abilities name are loaded from them.
        Ability_DB::Init(_utility);
        Ability_DB::TestPreloadAll(*_utility);
    }
    /// A clone that the manager updates.
    Ability& Held(int id, Ref<Unit> source)
    {
        // Each call makes another clone, even for the same id, so two of them can run side by side
        // with their own timelines.
        const Ref<Ability> ability = Ability_DB::CloneItem(id, source);
        manager->abilityList.Add(ability);
        return *ability;
    }
    /// The seconds from now at which attacks arrive.
    std::vector<float> HitTimes(float seconds)
    {
        // One entry is added per hit, so two hits in one frame give the same time twice. The
        // record is read before each frame runs, which counts hits already made at 0 seconds;
        // those of the last frame stay in the record for the next reader.
        std::vector<float> times;
        for (const float start = Engine::Time::Now(); Engine::Time::Now() - start < seconds; RunFrames())
            times.insert(times.end(), TakeStruck().size(), Engine::Time::Now() - start);
        return times;
    }
    // Pointwise also compares the lengths, so one hit too many or too few fails as surely as a
    // late one.
    static auto Around(std::vector<float> times) { return Pointwise(FloatNear(0.04f), times); }

    Ref<AbilityManager> manager = Make<AbilityManager>();
    UnitAI& caster = Monster("Caster", 0, 0);

private:
    Ref<ResModuleUtility> _utility = Make<ResModuleUtility>();
};

TEST_F(AbilityTest, EachAttackTypeReachesItsUnits)
{
    Monster("Near", 2, 0);
    Monster("Far", 9, 0);
    Define({Hurts, Hurts + R"(, "type": "AOESelf")", Hurts + R"(, "type": "All")",
            Hurts + R"(, "type": "Self", "hitType": 3)",
            R"("type": "Movement", "range": 0, "extraAbilities": [{"type": "All", )" + Hurts +
                R"(}, {"type": "Movement"}])"});
    const Names expected[] = {
        {"Near"}, {"Near"}, {"Player", "Near", "Far"}, {"Caster"}, {"Player", "Caster", "Near", "Far"}};
    for (int id = 1; id <= 5; ++id) {
        // The first blast is centred on the origin with a radius of 3: it reaches Near at 2 but
        // not Far at 9 or the player at 20, and it spares its own caster.
        Held(id, caster).Activate({}, false, nullptr);
        EXPECT_EQ(TakeStruck(), expected[id - 1]) << id;
    }
    // These hits pile up over all five activations, although TakeStruck was read after each. The
    // first is on Near, 2 from the centre of its blast, while the other comes from the ability of
    // type All.
    EXPECT_TRUE(Eval<bool>("hits[1].attack.isAOE and hits[1].attack.aoeDistance == 2 and not hits[3].attack.isAOE"));
    EXPECT_EQ(Eval<int>("hits[6].attack.hitType"), -1);

    // With no source there is nobody to spare, so the blast also reaches Caster at its centre. The
    // ability of type Self then has nobody to hit and adds nothing.
    Held(1, nullptr).Activate({}, false, nullptr);
    Held(4, nullptr).Activate({}, false, nullptr);
    EXPECT_THAT(TakeStruck(), ElementsAre("Caster", "Near"));
}

TEST_F(AbilityTest, AChainOfExplodingDeathsHitsEachNeighbourOnce)
{
    Define({Hurts});
    Monster("A", 10, 0, R"("hitPointFull": 1)");
    Monster("B", 12.5f, 0, R"("hitPointFull": 1)");
    Monster("NearB", 15, 0);
    Monster("NearA", 7.2f, 0);
    // Runs inside the blast that killed the unit, before that blast has gone through its other
    // targets. The blasts therefore nest, and each has to keep its own list of units while another
    // one is under way.
    const Engine::Callback<void(Ref<Unit>)> explode = [](Ref<Unit> dead) {
        Ability_DB::CloneItem(1, dead)->Activate(dead->Position(), false, nullptr);
    };
    Kex::onDestroyUnitE.Add(explode);
    // The first blast kills A, whose blast kills B, whose blast hits NearB. Then A's blast goes on
    // to NearA, and at last the first blast reaches NearA too. The dead are not hit again, or A
    // and B would set each other off without end.
    Held(1, caster).Activate({9.5f, 0, 2.5f}, false, nullptr);
    Kex::onDestroyUnitE.Remove(explode);
    // The last is the first blast, carrying on where it was.
    EXPECT_THAT(TakeStruck(), ElementsAre("A", "B", "NearB", "NearA", "NearA"));
}

TEST_F(AbilityTest, ShotsLeaveFromEveryMuzzle)
{
    control->shootObject = false;
    // The muzzles are close together, so the bolts could otherwise run into one another before
    // they reach anything.
    Engine::Physics::IgnoreLayerCollision(Kex::GetLayerShootObject(), Kex::GetLayerShootObject());
    Define({Hurts + R"(, "type": "Shoot", "shootObjectName": "Bolt", "extraShootPoints": [
                {"shootRotOffset": [0, 90, 0]}, {"relativeShootObject": true, "relativeShootSlot": 1, "shootPosOffset": [0, 0, 2]}])",
            R"("type": "Shoot", "shootObjectName": "Bolt", "aimTarget": true, "ignoreY": true, "range": 25,
               "aStats": {"attackRange": 64})",
            R"("type": "Shoot", "name": "Dud")"});
    const auto point = [&](Vector3 position) -> Engine::Transform& {
        Engine::Transform& transform = Engine::SceneObject::Create("Point", caster.thisT)->GetTransform();
        transform.SetLocalPosition(position);
        return transform;
    };
    caster.shootPointList = {point({1, 0, 0}), point({3, 0, 0})};
    caster.relativeSlots = {point({-5, 0, 0}).Owner()};
    Held(1, caster).Activate({}, false, nullptr);
    std::vector<Vector3> positions;
    // Adding the direction to the position checks both with one point. The turned shot gives (3,
    // 0, 0): it leaves from (2, 0, 0), midway between the two shoot points, towards +x. The
    // relative one leaves its slot at x = -5 with an offset of 2 along z, and one step forward
    // makes (-5, 0, 3). Slot 1 is the only entry of the list, so slots count from 1.
    for (const Shot& shot : ShotsOut())
        positions.push_back(shot->GetTransform().Position() + shot->GetTransform().Forward());
    EXPECT_THAT(positions, UnorderedElementsAre(IsNear({2, 1, 1}), IsNear({3, 0, 0}), IsNear({-5, 0, 3})));
    RunOut();

    // With ignoreY the shot has to fly level even if the point aimed at is higher or lower than
    // the muzzle, and still hit.
    Held(2, caster).Activate({}, false, player);
    EXPECT_NEAR(ShotsOut().at(0)->GetTransform().Forward().y, 0, 1e-5f);
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("Player"));

    Held(3, caster).Init();
    EXPECT_TRUE(Logged("Ability (Dud) - is shoot type but no shoot object has been assigned"));
    Held(3, caster).Activate({}, false, nullptr);
    EXPECT_THAT(ShotsOut(), IsEmpty());
}

TEST_F(AbilityTest, MovementsAndScriptedActions)
{
    Define({R"("type": "Movement", "range": 5)", R"("type": "Movement", "moveType": "Teleport")",
            R"("type": "Movement", "moveType": "Dash", "range": 4)",
            R"("type": "Summon", "summmonPrefabs": ["Mark", " "], "killBodyOnFinish": true)"});
    // The scale multiplies the reach of a movement: a range of 5 carries the caster 10 along z.
    caster.thisT->SetLocalScale({2, 2, 2});
    Held(1, caster).Activate({}, false, nullptr);
    EXPECT_THAT(caster.Position(), IsNear({0, 0, 10}));
    // The target is 30 away along x, but the teleport gets only 20 far, and it ignores the height
    // of 7.
    Held(2, caster).Activate({30, 7, 10}, false, nullptr);
    EXPECT_THAT(caster.Position(), IsNear({20, 0, 10}));
    // The same dash leaves the monster where it is and carries the player by its range of 4, from
    // z = -20 to -16.
    Held(3, caster).Activate({}, false, nullptr);
    Held(3, player).Activate({}, false, nullptr);
    RunSeconds(0.3f);
    EXPECT_THAT(caster.Position(), IsNear({20, 0, 10}, 0.05f));
    EXPECT_NEAR(player->Position().z, -16, 0.4f);

    RunLua("function FireAbility(ability) summoned = ability.SummonUnits.Count .. ' by ' .. ability.SrcUnit.name end");
    // The blank prefab name is skipped, so the script counts one summoned unit. The caster dies
    // because the definition kills the body on finish.
    Held(4, caster).Activate({}, false, nullptr);
    EXPECT_EQ(Eval<std::string>("summoned"), "1 by Caster");
    EXPECT_TRUE(caster.IsDead());
}

TEST_F(AbilityTest, TheTimelineFinishesOncePausesAndIsInterrupted)
{
    const std::string delayed = Hurts + R"(, "type": "Self", "delay": 0.5)";
    Define({delayed, delayed + R"(, "triggerAnimation": true, "animationLength": 0.2)"});
    for (const int id : {1, 2}) {
        Ability& ability = Held(id, caster);
        int finishes = 0;
        ability.OnFinish = [&] { ++finishes; };
        ability.Activate({}, false, nullptr);
        EXPECT_EQ(caster.lockdownTurretRotation, id == 2);
        // The pause is added to the delay: 0.5 + 0.5 puts the hit at 1 second.
        ability.Pause(0.5f);
        EXPECT_THAT(HitTimes(1.2f), Around({1}));
        EXPECT_EQ(finishes, 1);

        ability.Activate({}, false, nullptr);
        ability.Interrupt();
        EXPECT_THAT(HitTimes(0.7f), IsEmpty());
        // An interruption counts as a finish only for the ability with an animation: the first
        // stays at 1 finish, the second goes from 1 to 2. 0.7 seconds is past the delay of 0.5, so
        // a hit that survived the interruption would have shown up.
        EXPECT_EQ(finishes, id);
        EXPECT_FALSE(caster.lockdownTurretRotation);
        // The callback refers to `finishes`, which ends with this turn of the loop, while the
        // manager goes on updating the clone.
        ability.OnFinish = nullptr;
    }
}

TEST_F(AbilityTest, ExtraAbilitiesFollowOneAnotherAndEffectsOutliveAnInterruption)
{
    DefineEffect(9, EffectDurationType::Once, {{EffectKey::HitPoints, -1}});
    const auto extra = [](const std::string& delay) {
        return R"({"type": "Self", "delay": )" + delay + ", " + Hurts + "}";
    };
    Define({R"("extraAbilities": [)" + extra("0.5") + "," + extra("0.3") + "," + extra("0.2") +
            R"(], "applyEffects": [{"sn": 9, "delay": 0.2, "targetType": "Player_Single"}])"});
    Ability& ability = Held(1, caster);
    ability.Activate({}, false, nullptr);
    // The extra abilities wait for one another, so their delays add up: 0.5, then 0.5 + 0.3 = 0.8,
    // then 0.8 + 0.2 = 1. The effect counts from the activation and comes at 0.2.
    EXPECT_THAT(HitTimes(1.2f), Around({0.2f, 0.5f, 0.8f, 1}));
    ability.Activate({}, false, nullptr);
    ability.Interrupt();
    RunSeconds(1.2f);
    // The one hit left is the effect's, which goes on without the ability; the three extra
    // abilities are cancelled.
    EXPECT_THAT(TakeStruck(), ElementsAre("Player"));
}

TEST_F(AbilityTest, EachCloneTimesItsOwnPartAnimations)
{
    // Stands in for the unit's animation and notes which parts it is told to animate, in order.
    struct PartRecorder : UnitAnimation {
        void LaunchAbilityOnComponent(int componentID, int) override { parts.push_back(componentID); }
        std::vector<int> parts;
    };
    Define({R"("animateComponents": true, "componentAnimators": [{"ID": 1}, {"ID": 2, "delay": 0.4}])"});
    Unit& other = Monster("Other", 9, 0);
    const Ref<PartRecorder> own = caster.Owner().AddComponent<PartRecorder>();
    const Ref<PartRecorder> others = other.Owner().AddComponent<PartRecorder>();
    // This clone is never activated. If clones shared their part animators, the caster's
    // activation could reach Other's recorder through it.
    Held(1, other);
    Held(1, caster).Activate({}, false, nullptr);
    // The second part is due at 0.4 seconds, so the checks at 0.35 and 0.45 lie on either side of
    // it.
    RunSeconds(0.35f);
    EXPECT_THAT(own->parts, ElementsAre(1));
    RunSeconds(0.1f);
    EXPECT_THAT(own->parts, ElementsAre(1, 2));
    EXPECT_THAT(others->parts, IsEmpty());
}

TEST_F(AbilityTest, TheColliderWindowAndSoundsWaitForAnActivation)
{
    Define(
        {R"("disableColliderFrom": 0.2, "disableColliderTo": 0.6, "abilitySfxList": [{"delay": 0.1, "duration": 0.3}])",
         R"("disableColliderFrom": 0.201, "disableColliderTo": 0.202)"});
    Ability& ability = Held(1, caster);
    AbilitySFX& sound = *ability.abilitySfxList[0];
    sound.clip = Bundle("sounds", {{"Roar.wav", WavTone(1)}})->Load<Engine::AudioClip>("Roar");
    // Long enough to pass the start of both the window and the sound, so a clock that ran without
    // an activation would show here.
    RunSeconds(0.3f);
    EXPECT_TRUE(caster.GetCollider()->Enabled());
    EXPECT_EQ(sound.status, AbilitySFX::Status::Done);

    ability.Activate({}, false, nullptr);
    // At 0.3 seconds the collider is inside its window of 0.2 to 0.6, and the sound, which runs
    // from 0.1 to 0.4, is still playing. At 0.65 both are over.
    RunSeconds(0.3f);
    EXPECT_FALSE(caster.GetCollider()->Enabled());
    EXPECT_EQ(sound.status, AbilitySFX::Status::Playing);
    RunSeconds(0.35f);
    EXPECT_TRUE(caster.GetCollider()->Enabled());
    EXPECT_EQ(sound.status, AbilitySFX::Status::Done);

    // This window lasts a thousandth of a second, so a single update can pass both its ends. The
    // collider has to be on again afterwards all the same.
    Held(2, caster).Activate({}, false, nullptr);
    RunSeconds(0.3f);
    EXPECT_TRUE(caster.GetCollider()->Enabled());
}

TEST_F(AbilityTest, ThePushCoversItsDistanceUnlessAnObstacleStopsIt)
{
    Define({R"("triggerAnimation": true, "animationLength": 0.5, "attachMovement": true, "attachMovementDelay": 0.1,
               "attachMovementDistance": 4, "stopMovementWhenCollided": true, "movementColliderRadius": 2,
               "autoRotation": true)"});
    Ability& ability = Held(1, caster);
    caster.target = Monster("Target", 30, 0);
    // The automatic rotation turns the caster to the target on the x axis, so the push of 4 goes
    // along x. Later activations switch the rotation off and keep this facing.
    ability.Activate({}, false, nullptr);
    RunSeconds(0.6f);
    EXPECT_THAT(caster.Position(), IsNear({4, 0, 0}, 0.05f));

    // It is in the way only while the push waits for its delay.
    Unit& passer = Monster("Passer", 5.5f, 0);
    passer.GetCollider()->SetCenter({});
    ability.autoRotation = false;
    ability.Activate({}, false, nullptr);
    // Two frames are less than the push's delay of 0.1. The passer is 1.5 ahead, within the radius
    // of 2, and meeting it during the wait is enough to cancel the push: the caster stays at 4.
    RunFrames(2);
    passer.EnableCollider(false);
    RunSeconds(0.6f);
    EXPECT_NEAR(caster.Position().x, 4, 0.05f);

    // The near face of the wall is at 8.5 - 0.5 = 8. With a radius of 2 the caster stops at 6,
    // where a free push would have ended at 8.
    AddWall({8.5f, 0, 0}, {1, 4, 4});
    ability.Activate({}, false, nullptr);
    RunSeconds(0.6f);
    EXPECT_NEAR(caster.Position().x, 6, 0.2f);
}

TEST_F(AbilityTest, LaunchObjectsArePlacedByTheirSettingsAndDestroyedInTime)
{
    const std::pair<std::string, Vector3> cases[] = {
        {R"("launchObjOnTarget": true)", {7, 0, 7}},
        {R"("launchObjOnTarget": false)", {0, 0, 0}},
        {R"("launchObjAttachToTurret": true)", {0, 0, 1}},
        {R"("launchObjRelative": true)", {1, 0, 0}},
        {R"("launchObjRelative": true, "launchObjAttachToTurret": true)", {1, 2, 0}},
        {R"("launchObjRelative": true, "launchObjOnTarget": true, "launchObjRelativeSlot": 5)", {7, 0, 7}},
        {R"("launchObjRelative": true, "launchObjOnTarget": true, "launchObjDelay": 0.05)", {0, 0, 0}},
    };
    std::vector<std::string> definitions;
    for (const auto& c : cases)
        definitions.push_back(
            c.first + R"(, "launchObjName": "Mark", "launchObjPositionOffset": [0, 0, 1], "launchObjDuration": 0.2)");
    Define(definitions);
    // Facing +x shows which offsets are turned with the caster: the offset (0, 0, 1) becomes (1,
    // 0, 0) when it is relative, and (1, 2, 0) when it is also measured from the turret 2 above.
    caster.thisT->SetEulerAngles({0, 90, 0});
    caster.turretObj = Spawn(R"({"position": [0, 2, 0]})", caster.thisT)->GetTransform();

    int id = 0;
    for (const auto& [fields, position] : cases) {
        Held(++id, caster).Activate({7, 0, 7}, false, nullptr);
        RunSeconds(0.1f);
        ASSERT_EQ(Instances("Mark").size(), 1u) << fields;
        const Ref<Engine::Transform> mark = Instances("Mark")[0];
        EXPECT_THAT(mark->Position(), IsNear(position, 0.05f)) << fields;
        // Now 0.3 seconds after the activation, which covers the longest case, a delay of 0.05 and
        // a life of 0.2. The reference turns false only when the object is destroyed; parked in
        // the pool, it would still be true.
        RunSeconds(0.2f);
        EXPECT_FALSE(mark) << fields;
    }
}

TEST_F(AbilityTest, EachLaunchObjectEndsAtItsOwnTimeAndAnInterruptEndsThemAll)
{
    const std::string launches = R"("launchObjName": "Mark", "launchObjDuration": 0.5,
                                    "warningObject": {"prefabName": "Warn", "duration": 0.3})";
    // The first ability launches the objects itself, the second through an extra ability, and both
    // have to pass the same checks. `launched` knows where to look for each.
    Define({launches, R"("extraAbilities": [{)" + launches + "}]"});
    for (const int id : {1, 2}) {
        Ability& ability = Held(id, caster);
        const auto launched = [&](const Ability& by) {
            return id == 1 ? by.launchObjInstance : by.extraAbilities[0]->launchObjInstance;
        };
        using Objects = std::vector<Ref<Engine::SceneObject>>;
        // Fires at each of these seconds from now, by `ability` or by the clone given for that firing, and at `at` does
        // `then` with the launch objects so far; answers the second at which each launch object ended, or -1.
        const auto endings = [&](const std::vector<float>& firings, float at,
                                 const std::function<void(const Objects&)>& then, std::vector<Ability*> by = {}) {
            by.resize(firings.size(), &ability);
            Objects objects;
            std::vector<float> ends;
            bool done = false;
            const float start = Engine::Time::Now();
            for (float now = 0; now < 1.5f; now = Engine::Time::Now() - start) {
                // The number of objects so far is also the index of the next firing, so at most
                // one goes off per frame. The 0.001 keeps a rounding error from putting a firing
                // off to the next frame.
                if (objects.size() < firings.size() && now >= firings[objects.size()] - 0.001f) {
                    Ability& firing = *by[objects.size()];
                    firing.Activate({}, false, nullptr);
                    objects.push_back(launched(firing));
                    ends.push_back(-1);
                }
                // Comes after the firing of the same frame, so an action at 0 already finds the
                // first object.
                if (!done && now >= at - 0.001f) {
                    then(objects);
                    done = true;
                }
                RunFrames();
                // Only the first ending is noted. An object listed twice, because the pool handed
                // it out again, gets the same ending in both places.
                for (std::size_t i = 0; i < objects.size(); ++i)
                    if (!objects[i] && ends[i] < 0)
                        ends[i] = Engine::Time::Now() - start;
            }
            return ends;
        };
        EXPECT_THAT(endings({0, 0.2f}, 0, [](const Objects&) {}), Around({0.5f, 0.7f})) << id;
        EXPECT_THAT(endings({0, 0.1f, 0.2f}, 0.3f, [&](const Objects&) { ability.Interrupt(); }),
                    Around({0.3f, 0.3f, 0.3f}))
            << id;
        // Both are alive at 0.3, so the pause of 0.2 moves each ending: 0 + 0.5 + 0.2 = 0.7 and
        // 0.2 + 0.5 + 0.2 = 0.9.
        EXPECT_THAT(endings({0, 0.2f}, 0.3f, [&](const Objects&) { ability.Pause(0.2f); }), Around({0.7f, 0.9f})) << id;
        // Returned to the pool and handed out again, an instance lives a whole new life.
        const auto unspawnFirst = [](const Objects& objects) { ObjectPoolManager::Unspawn(objects[0]); };
        // The first object goes back at 0.15 and is handed out again by the firing at 0.2, so the
        // first and third entries are one object, which ends at 0.2 + 0.5 = 0.7. The second keeps
        // its own end at 0.6.
        EXPECT_THAT(endings({0, 0.1f, 0.2f}, 0.15f, unspawnFirst), Around({0.7f, 0.6f, 0.7f})) << id;
        // Replaced in the manager, it is updated no more, and its launch objects end by themselves.
        const auto replace = [&](const Objects&) { AbilityManager::AddAbility(caster, id, id); };
        EXPECT_THAT(endings({0, 0.2f}, 0.3f, replace), Around({0.5f, 0.7f})) << id;
        // Handed out again to another clone, which shares the pool, it lives that clone's life, whether the first
        // clone still runs, is interrupted or is let go meanwhile.
        Ability& successor = *AbilityManager::GetSelectedAbility();
        // `successor` is the clone that just took the place of `ability` in the manager. The twin
        // has the same id and so draws on the same pool.
        Ability& twin = Held(id, caster);
        const auto unspawnAndReplace = [&](const Objects& objects) {
            unspawnFirst(objects);
            replace(objects);
        };
        const auto passOnAndInterrupt = [&](const Objects& objects) {
            unspawnFirst(objects);
            twin.Activate({}, false, nullptr);
            successor.Interrupt();
        };
        EXPECT_THAT(endings({0, 0.2f}, 0.15f, unspawnFirst, {&successor, &twin}), Around({0.7f, 0.7f})) << id;
        // The twin takes the object over at 0.15, so it ends at 0.65. The interruption that
        // follows comes from a clone that no longer holds it.
        EXPECT_THAT(endings({0}, 0.15f, passOnAndInterrupt, {&successor}), Around({0.65f})) << id;
        EXPECT_THAT(endings({0, 0.2f}, 0.15f, unspawnAndReplace, {&successor, &twin}), Around({0.7f, 0.7f})) << id;
        // Objects parked in a pool are inactive, so searching those too shows that nothing was
        // left behind there either.
        const auto left = Engine::SceneObject::FindAll<Engine::Transform>(Engine::Search::IncludeInactive);
        EXPECT_EQ(std::ranges::count(left, "Mark(Clone)", &Engine::Transform::Name), 0) << id;
        EXPECT_EQ(std::ranges::count(left, "Warn(Clone)", &Engine::Transform::Name), 0) << id;
    }
    // A triggered clone, which nobody holds, a replaced ability, and a weapon's alternate fire that the weapon changes,
    // hides or goes with: the launch object and the warning each end at their own time.
    const auto weaponFiring = [&](int id) -> Weapon& {
        Weapon& weapon = *Engine::Instantiate(WeaponTemplate());
        weapon.ChangeAbility(id);
        weapon.FireAlt(player);
        return weapon;
    };
    const std::pair<const char*, std::function<void(int)>> drops[] = {
        {"trigger", [&](int id) { AbilityManager::TriggerAbility(caster, id); }},
        {"replace",
         [&](int id) {
             // The ability is launched and replaced within one frame, so it gets no update from
             // the manager in between.
             AbilityManager::SetupAbility({id}, false, caster);
             AbilityManager::LaunchAbility(0);
             AbilityManager::AddAbility(caster, id, id);
         }},
        {"change", [&](int id) { weaponFiring(id).ChangeAbility(0); }},
        {"hide", [&](int id) { weaponFiring(id).Owner().SetActive(false); }},
        {"destroy", [&](int id) { Engine::Destroy(weaponFiring(id).Owner()); }},
    };
    for (const auto& [how, fire] : drops)
        for (const int id : {1, 2}) {
            fire(id);
            // No frame has run since the firing, so this is also the time of the launch. Each turn
            // waits until both objects are gone, because the next one expects to find exactly one
            // of each.
            const float start = Engine::Time::Now();
            ASSERT_EQ(Instances("Mark").size(), 1u) << how << " " << id;
            ASSERT_EQ(Instances("Warn").size(), 1u) << how << " " << id;
            EXPECT_TRUE(RunUntil([&] { return Instances("Warn").empty(); })) << how << " " << id;
            EXPECT_NEAR(Engine::Time::Now() - start, 0.3f, 0.04f) << how << " " << id;
            EXPECT_TRUE(RunUntil([&] { return Instances("Mark").empty(); })) << how << " " << id;
            EXPECT_NEAR(Engine::Time::Now() - start, 0.5f, 0.04f) << how << " " << id;
        }
}

TEST_F(AbilityTest, AWarningHandedOutAgainLivesItsNewHoldersLife)
{
    Define({R"("launchObjName": "Mark", "launchObjDuration": 0.5,
               "warningObject": {"prefabName": "Warn", "duration": 0.5})"});
    // What the first clone does once its marker and launch object have gone back to the pool and out to the second.
    const std::pair<const char*, std::function<void(Ability&)>> afterwards[] = {
        {"runs", [](Ability&) {}},
        {"interrupted", [](Ability& first) { first.Interrupt(); }},
        {"let go", [](Ability& first) { first.LetGo(); }},
        {"let go, then interrupted",
         [](Ability& first) {
             first.LetGo();
             first.Interrupt();
         }},
    };
    for (const auto& [what, then] : afterwards) {
        // Two clones of one definition, so that the second gets from the pool what the first gave
        // back.
        Ability &first = Held(1, caster), &second = Held(1, caster);
        first.Activate({}, false, nullptr);
        const float start = Engine::Time::Now();
        const Ref<Engine::Transform> marker = Instances("Warn").at(0), mark = Instances("Mark").at(0);
        RunSeconds(0.1f);
        ObjectPoolManager::Unspawn(Ref(&marker->Owner()));
        ObjectPoolManager::Unspawn(Ref(&mark->Owner()));
        second.Activate({}, false, nullptr);
        // Without the very same instances the rest would prove nothing about an object that
        // changes hands.
        ASSERT_EQ(Instances("Warn").at(0), marker) << what;
        ASSERT_EQ(Instances("Mark").at(0), mark) << what;
        then(first);
        EXPECT_TRUE(RunUntil([&] { return !marker; })) << what;
        // The second clone took both at 0.1, so they end at 0.1 + 0.5 = 0.6. An end at 0.5 would
        // mean that the first clone's time still counted.
        EXPECT_NEAR(Engine::Time::Now() - start, 0.6f, 0.04f) << what;
        EXPECT_TRUE(RunUntil([&] { return !mark; })) << what;
        EXPECT_NEAR(Engine::Time::Now() - start, 0.6f, 0.04f) << what;
    }
    // One that went back to the pool and stayed there is the pool's: its first holder's end leaves it parked.
    Ability& holder = Held(1, caster);
    holder.Activate({}, false, nullptr);
    const Ref<Engine::Transform> marker = Instances("Warn").at(0), mark = Instances("Mark").at(0);
    ObjectPoolManager::Unspawn(Ref(&marker->Owner()));
    ObjectPoolManager::Unspawn(Ref(&mark->Owner()));
    // Well past the 0.5 seconds at which the holder would have ended them. Both still exist, and
    // the next activation gets the same two back.
    RunSeconds(1);
    EXPECT_TRUE(marker && mark);
    holder.Activate({}, false, nullptr);
    EXPECT_EQ(Instances("Warn").at(0), marker);
    EXPECT_EQ(Instances("Mark").at(0), mark);
}

TEST_F(AbilityTest, ALaunchObjectAndAMarkerThatTheirHolderEndsAreNotHandedOutAgain)
{
    Define({R"("launchObjName": "Mark", "launchObjDuration": 0.5,
               "warningObject": {"prefabName": "Warn", "duration": 0.5})"});
    // A script cancels the first cast, gives its objects back and casts the twin, all in one frame.
    const std::pair<const char*, const char*> orders[] = {
        {"ended, then given back", "first:Interrupt() GiveBack()"},
        {"given back, then ended", "GiveBack() first:Interrupt()"},
    };
    for (const auto& [what, script] : orders) {
        Ability &first = Held(1, caster), &twin = Held(1, caster);
        first.Activate({}, false, nullptr);
        // Gives the first cast a head start: an object that still kept its time would end 0.4
        // seconds after the twin's cast, outside the tolerance below.
        RunSeconds(0.1f);
        SetGlobal("first", Ref(&first));
        SetGlobal("twin", Ref(&twin));
        SetGlobal("mark", Instances("Mark").at(0));
        SetGlobal("marker", Instances("Warn").at(0));
        RunLua(R"(
            function GiveBack()
                ObjectPoolManager.Unspawn(mark)
                ObjectPoolManager.Unspawn(marker)
            end
        )" + std::string(script) +
               " twin:Activate(Vector3(0, 0, 0), false, nil)");
        // The script has already cast the twin, so the time is taken before the next frame runs.
        // One object of each kind has to be left after that frame; had the twin been given one
        // that was already ending, it would be gone.
        const float start = Engine::Time::Now();
        RunFrames();
        ASSERT_EQ(Instances("Mark").size(), 1u) << what;
        ASSERT_EQ(Instances("Warn").size(), 1u) << what;
        EXPECT_TRUE(RunUntil([&] { return Instances("Mark").empty() && Instances("Warn").empty(); })) << what;
        EXPECT_NEAR(Engine::Time::Now() - start, 0.5f, 0.04f) << what;
    }
}

TEST_F(AbilityTest, TheManagerKeepsSelectsAndReplacesThePlayersAbilities)
{
    Define({Hurts, Hurts, Hurts});
    std::vector<std::string> events;
    Kex::onSwitchAbilityE.Add([&](Ref<Ability> ability) { events.push_back("switch " + std::to_string(ability->ID)); });
    Kex::onNewAbilityE.Add([&](Ref<Ability>, int index) { events.push_back("new at " + std::to_string(index)); });
    const Ref<AbilityManager> second = Make<AbilityManager>();

    // The unknown id 99 is dropped, which leaves the abilities 1 and 2. The key for a third one
    // therefore switches nothing.
    AbilityManager::SetupAbility({1, 99, 2}, false, player);
    for (const Engine::Key key : {Engine::Key::Digit3, Engine::Key::Digit1, Engine::Key::Digit2}) {
        Engine::Input::FeedKey(key, true);
        RunFrames(2);
    }
    // The last argument is the id to replace: ability 3 takes the place of ability 1 at index 0.
    // With -1 the ability is added at the end and reported at -1. Both calls also select the new
    // ability.
    AbilityManager::AddAbility(player, 3, 1);
    AbilityManager::AddAbility(player, 1, -1);
    EXPECT_THAT(events, ElementsAre("switch 1", "switch 2", "new at 0", "switch 3", "new at -1", "switch 1"));
    // The list is now 3, 2, 1, with the indices 0 to 2, so 3 is just past its end.
    EXPECT_EQ(AbilityManager::IsAbilityReady(3), "Invalid ability");
    // The manager made second has removed itself, and the first one stays in charge.
    EXPECT_FALSE(second);

    Engine::DestroyNow(manager);
    AbilityManager::SetupAbility({1}, false, player);
    EXPECT_TRUE(Logged("No AbilityManager in the scene, Abilities has been disabled"));
    EXPECT_FALSE(AbilityManager::GetSelectedAbility());
}

TEST_F(AbilityTest, LaunchesAreAimedThroughThePointerPaidForAndRefused)
{
    Define({Hurts + R"(, "cost": 4, "cooldown": 0.3)"});
    Monster("Beside", 2, -20);
    const auto rig = Engine::SceneObject::Create("Rig");
    AddCamera().GetTransform().SetParent(rig->GetTransform());
    // Switched off so that the control does not move the camera, which the aim through the pointer
    // depends on.
    rig->AddComponent<CameraControl>()->SetEnabled(false);
    Names refusals;
    Kex::onAbilityActivationFailE.Add([&](const std::string& text) { refusals.push_back(text); });
    Kex::onFireAltFailE.Add([&](const std::string& text) { refusals.push_back("alt: " + text); });
    // The list of ids is empty, so it is the `true` that gives the player the ability from the
    // database.
    AbilityManager::SetupAbility({}, true, player);
    // Without regeneration the energy changes only by what is paid, and the sums below are exact.
    player->energyRate = 0;

    player->energy = 9;
    AbilityManager::LaunchAbility(-1); // The pointer is over nothing.
    EXPECT_THAT(TakeStruck(), ElementsAre("Beside"));
    EXPECT_EQ(player->energy, 5);
    // No frame has passed since the launch, so the cooldown of 0.3 refuses this one.
    AbilityManager::LaunchAbility(0);

    Engine::Input::FeedMouseMove(
        Vector2{static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())} / 2);
    // Outlasts the cooldown of 0.3. With the pointer now in the middle of the screen, the blast
    // lands at the caster and no longer beside the player.
    RunSeconds(0.35f);
    Weapon& weapon = *player->GetCurWeapon();
    weapon.ChangeAbility(1);
    player->energy = 5;
    weapon.FireAlt(player);
    EXPECT_THAT(TakeStruck(), ElementsAre("Caster"));
    // The first shot took 4 of the 5, and the 1 left does not cover another.
    weapon.FireAlt(player);
    EXPECT_THAT(refusals, ElementsAre("Ability on Cooldown", "alt: Insufficient Energy"));
}

TEST_F(AbilityTest, AssetsThatOnlyCarryContentLoad)
{
    ProvideResources({{"Bolt.template.json", KindJson("ShootObject", R"("ID": 4)")},
                      {"Bullets.json", R"({"type": "Kestrix.Bullet_DB", "bulletList": ["@Bolt"]})"},
                      {"Slam.json", R"({"type": "Kestrix.AbilitySO", "ab": {"ID": 7}})"}});
    const Ref<ResModuleUtility> utility = Make<ResModuleUtility>();
    EXPECT_EQ(Engine::Cast<AbilitySO>(utility->LoadObject("Slam", false))->ab->ID, 7);
    // The bullet list names its entry as "@Bolt"; reading the ID 4 through it shows that the name
    // was resolved to the template.
    SetGlobal("bullets", utility->LoadObject("Bullets", false));
    RunLua("assert(bullets.bulletList[0].ID == 4 and Kestrix.Bullet_DB.LoadDBInEditor() == nil)");
}

TEST_F(AbilityTest, TheInspectorDrawsASectorInTheUnitsSpace)
{
    Engine::DebugLines::SetEnabled(true);
    SkillInspector::DrawSector({}, 2, 180, Color::Red, *player->thisT);
    const auto lines = Engine::DebugLines::Current();
    ASSERT_EQ(lines.size(), 180u);
    // The unit's position is added to the sector's points: a radius of 2 around (0, 0, -20) gives
    // x = 2 and x = -2.
    EXPECT_THAT(lines[0].from, IsNear({2, 0, -20}));
    EXPECT_THAT(lines[90].from, IsNear({-2, 0, -20}));
}

// Tests abilities that live as components on a spawned object and end by removing it. Summon makes
// such an object, and Timeline follows it to its end.
class CustomAbilityTest : public CombatTest {
public:
    /// Spawned a little above the origin, with "@Bolt" for its shots and two muzzles, to +z and +x, under "Spin".
    Ref<Engine::SceneObject> Summon(const std::string& type, const std::string& fields, Ref<Unit> source)
    {
        // `fields` follows a comma in the JSON, so it must hold at least one field.
        const auto original =
            Template(R"({"components": [{"type": ")" + type + R"(", "shootObject": "@Bolt", )" + fields + R"(}],
            "children": [{"name": "Spin", "children": [{"name": "A"}, {"name": "B", "rotation": [0, 90, 0]}]}]})");
        const auto object = ObjectPoolManager::Spawn(original, {0, 1, 0}, {});
        // Given before any frame runs, so the component has its source by its first update.
        CustomAbilityBase::GiveSource(object, source);
        return object;
    }
    /// Runs until the object is gone. Answers the seconds at which shots left, and last the second of its end.
    std::vector<float> Timeline(const Ref<Engine::SceneObject>& object)
    {
        std::vector<float> times;
        const float start = Engine::Time::Now();
        EXPECT_TRUE(RunUntil([&] {
            // A shot stays out for many frames, but its shootTime equals the present time only in
            // the frame in which it left, so each is counted once.
            for (const Shot& shot : ShotsOut())
                if (shot->shootTime == Engine::Time::Now()) {
                    times.push_back(shot->shootTime - start);
                    flights.push_back(shot->GetTransform().Forward() * shot->srcRange);
                }
            return !object;
        }));
        times.push_back(Engine::Time::Now() - start);
        return times;
    }
    static auto Around(std::vector<float> times) { return Pointwise(FloatNear(0.12f), times); }

    // The way from muzzle to aim of each shot, as direction times range. It keeps growing over
    // several calls of Timeline.
    std::vector<Vector3> flights;
    Ref<Engine::AssetBundle> shots =
        Bundle("shots", {{"Bolt.template.json", KindJson("ShootObject", R"("speed": 60)")}});
};

TEST_F(CustomAbilityTest, RocketRainFiresAtCellCentresThenRemovesItself)
{
    EXPECT_THAT(Timeline(Summon("RocketRain", R"("rounds": 4, "shotDelay": 0.25)", player)),
                Around({0.45f, 0.7f, 0.95f, 1.2f, 1.22f}));
    // The rockets start at a height of 1 and come down to the ground, hence the -1. The absolute
    // values fold the four cells around the point 30 ahead into one, with its centre 2.5 off on
    // both axes.
    for (const Vector3& flight : flights)
        EXPECT_THAT((Vector3{std::abs(flight.x), flight.y, std::abs(flight.z - 30)}), IsNear({2.5f, -1, 2.5f}, 0.01f));
    RunOut();
    EXPECT_THAT(Timeline(Summon("RocketRain", R"("cellSize": 0)", nullptr)), Around({0.22f}));
    // A negative count behaves like none at all: no rocket leaves, and the object ends at the same
    // 0.22 as with a cell size of 0.
    EXPECT_THAT(Timeline(Summon("RocketRain", R"("rounds": -3)", player)), Around({0.22f}));

    // Content may ask for any count; one far beyond any rain fires nothing, rather than hold up the frame.
    EXPECT_THAT(Timeline(Summon("RocketRain", R"("rounds": 2000000000)", player)), Around({0.22f}));
    EXPECT_TRUE(Logged("fires no rockets"));
}

TEST_F(CustomAbilityTest, ABulletStormFiresFromEachMuzzleInTurn)
{
    Monster("Ahead", 0, 6);
    Monster("Right", 6, 0);
    const std::string storm =
        R"("spinObject": "Spin", "spinSpeed": 0, "rounds": 2, "shotDelay": 0.25, "roundDelay": 0.5,
                                 "aStats": {"attackRange": 7})";
    // Each shot is followed by 0.25 and each round by another 0.5: 0.1 and 0.35, then 0.35 + 0.25
    // + 0.5 = 1.1 and 1.35, and the end at 1.35 + 0.75 = 2.1. As nothing spins, the muzzles hit
    // Ahead and Right in turn.
    EXPECT_THAT(Timeline(Summon("BulletStorm", storm, player)), Around({0.1f, 0.35f, 1.1f, 1.35f, 2.1f}));
    EXPECT_THAT(TakeStruck(), ElementsAre("Ahead", "Right", "Ahead", "Right"));

    // It ends with its source.
    UnitAI& source = Monster("Source", -9, 0);
    const auto object = Summon("BulletStorm", storm, source);
    // The source goes at 0.2, between the two shots of the first round, so the storm ends about
    // when the second was due and does not fire it.
    Engine::Destroy(source.Owner(), 0.2f);
    EXPECT_THAT(Timeline(object), Around({0.1f, 0.37f}));
}

TEST_F(CustomAbilityTest, AFollowingStormAimsAtTheOtherSide)
{
    const auto storm = [&](Ref<Unit> source) {
        const auto object = Summon("BulletStormFollowing", R"("spinObject": "Spin", "rounds": 1, "shotDelay": 0.1,
                                                              "aStats": {"attackRange": 71})",
                                   source);
        // Replaces the bolt that Summon put in, before the first frame can fire it.
        object->GetComponent<CustomAbilityBase>()->shootObject = Kind("SO_Point");
        Timeline(object);
        return TakeStruck();
    };
    EXPECT_THAT(storm(player), IsEmpty());
    Monster("Far", -9, -9);
    Unit& near = Monster("Near", -5, 0);
    // The nearest monster is chosen: Near is 5 from the storm, Far almost 13. One round fires once
    // from each of the two muzzles, so it is hit twice.
    EXPECT_THAT(storm(player), ElementsAre("Near", "Near"));
    EXPECT_THAT(storm(near), ElementsAre("Player", "Player"));
}

TEST_F(CustomAbilityTest, ASatelliteFollowsTheMuzzleAndSweepsItsBallsThroughMonsters)
{
    Monster("A", 3, -20);
    const auto satellite =
        Summon("Kestrix.Satellite", R"("spinObject": "Spin", "spinSpeed": 0, "relativeParent": true)", player)
            ->GetComponent<Satellite>();
    RunFrames();
    EXPECT_THAT(satellite->GetTransform().Position(), IsNear({0, 1, -20}));
    const auto ball = Kind("SO_Satellite");
    for (int i = 0; i < 7; ++i)
        satellite->AddBall(Fire(ball)->Owner());
    satellite->SortBalls();
    const Ref<Engine::SceneObject> last = satellite->balls[6];
    // The step between balls is cut to whole degrees: 360 / 7 gives 51, so the seventh ball is at
    // 6 * 51 = 306, on a radius of 3.
    EXPECT_THAT(last->GetTransform().LocalPosition(), IsNear(Quaternion::Euler(0, 306, 0) * Vector3{0, 0, 3}));

    satellite->spinSpeed = 90;
    RunFrames(2);
    // Drops the hits made so far, so that the count below covers one turn only.
    TakeStruck();
    // At 90 degrees a second this is one full turn, in which each of the seven balls passes
    // through A once.
    RunSeconds(4);
    EXPECT_EQ(TakeStruck().size(), 7u);

    satellite->ActiveDynamic(3, 5, 1);
    // The radius goes from 3 to 5 within 1 second and then back at the same pace, so half a second
    // later it is 4.
    RunSeconds(1);
    EXPECT_NEAR(last->GetTransform().LocalPosition().Magnitude(), 5, 0.05f);
    RunSeconds(0.5f);
    EXPECT_NEAR(satellite->radius, 4, 0.1f);
    satellite->Clear();
    EXPECT_TRUE(IsParked(*last));
}

TEST_F(CustomAbilityTest, PeriodicFireSendsHarmlessUnpooledRings)
{
    // The shots of a ring all start from one point and would otherwise collide with one another at
    // once.
    Engine::Physics::IgnoreLayerCollision(Kex::GetLayerShootObject(), Kex::GetLayerShootObject());
    Monster("A", 0, 4);
    const auto object = Spawn(R"({"components": [{"type": "PeriodicFire", "shootObject": "@Bolt", "cooldown": 0.5}]})");
    RunSeconds(0.24f);
    EXPECT_THAT(ShotsOut(), IsEmpty());
    ASSERT_TRUE(RunUntil([] { return !ShotsOut().empty(); }, 50));
    // Keeps a second ring from being fired while this one flies out.
    object->SetActive(false);
    const std::vector<Shot> ring = ShotsOut();
    ASSERT_EQ(ring.size(), 12u);
    // Twelve shots share the circle in steps of 30 degrees, so the last one points to 11 * 30 =
    // 330.
    EXPECT_NEAR(ring[11]->GetTransform().EulerAngles().y, 330, 0.01f);
    RunOut();
    // Destroyed for good, as a shot returned to a pool would still exist.
    EXPECT_FALSE(ring[0]);
    EXPECT_THAT(TakeStruck(), IsEmpty());
}

TEST_F(CustomAbilityTest, AGuardianShieldCountsOnlyUnpausedTime)
{
    const auto shield = Spawn(R"({"components": [{"type": "GuardianShield", "duration": 0.5}]})");
    RunSeconds(0.4f);
    EXPECT_THAT(shield->GetTransform().Position(), IsNear(player->Position()));
    GameControl::PauseGame();
    RunSeconds(1);
    EXPECT_TRUE(shield);
    GameControl::ResumeGame();
    // 0.4 + 0.15 = 0.55 unpaused seconds are just past the duration of 0.5; the second spent in
    // the pause did not count.
    RunSeconds(0.15f);
    EXPECT_FALSE(shield);
}

} // namespace
} // namespace Testing
