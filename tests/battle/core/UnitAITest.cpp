/*
 * Runs units whose decisions come from a Lua script and times what they do. Most tests start a
 * unit, give it a command through Dispatch and wait in SecondsToReport until the script's
 * `reports` table has an entry, whose task number and result are checked. The unit, the player,
 * the ability database and the Lua globals are the state shared by these steps. Abilities are
 * defined before the unit that lists them is started, and Dispatch empties `reports`, so a wait
 * sees just what came after it.
 */
#include "battle/combat/abilities/Ability_DB.h"
#include "battle/combat/shots/ShootObjectBase.h"
#include "battle/core/movement/MovementDriver.h"
#include "battle/core/movement/MovementPath.h"
#include "battle/world/areas/KexActionArea.h"
#include "battle/world/warnings/WarningObject.h"
#include "engine/core/DebugLines.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/BattleTest.h"

namespace {

using namespace Kestrix;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using enum AICommand;
using Testing::IsNear;

constexpr const char* Agent = R"({"type": "NavigationAgent"})";
// With a radius of 1.5, a unit placed 1.5 to the side of the player touches it.
constexpr const char* Reach = R"({"type": "SphereCollider", "center": [0, 1, 0], "radius": 1.5, "isTrigger": true})";
// The number that has to come back in a report, to tell this task from others that the scripts
// start.
constexpr int Task = 7;

// The player stands at (0, 0, 10), straight ahead of a unit started at the origin; many expected
// positions below follow from that.
class UnitAITest : public Testing::BattleTest {
public:
    // Each test gets an empty database, so ability IDs can be reused from test to test.
    UnitAITest() { Ability_DB::instance = New<Ability_DB>(); }

    /// With a script, and run until it has chosen a target.
    UnitAI& StartAI(Vector3 position, std::string_view fields = "", std::string_view components = "")
    {
        ai = AddMonster(position, fields, components);
        // The type is set after the unit is made but before its first frame here, in which the
        // script may already be asked.
        ai->aiType = "Test";
        // Scripts reach the unit through this global. A second StartAI points it and the member at
        // the new unit, while the earlier one stays in the scene.
        SetGlobal("ai", ai);
        RunFrames(Kex::FindTargetInterval);
        return *ai;
    }
    void AddNavigableFloor()
    {
        // The top of the floor lies at y 0, which is -0.5 plus half the height of 1, and it
        // reaches 20 units each way.
        AddWall({0, -0.5f, 0}, {40, 1, 40});
        Make<Engine::NavigationSurface>();
    }
    static Ability& DefineAbility(int id, float animationLength)
    {
        const Ref<Ability> ability = New<Ability>();
        ability->ID = id;
        ability->type = _AbilityType::All;
        // Each hit of the ability takes 4 hit points.
        ability->aStats = Attack(4)->aStats;
        // A length of 0 makes an instant ability without an animation; a longer one holds its unit
        // for that time.
        ability->triggerAnimation = animationLength > 0;
        ability->animationLength = animationLength;
        // The list keeps the ability alive, so the returned reference stays good after the local
        // one is gone, also when more abilities are added.
        Ability_DB::instance->abilityList.Add(ability);
        return *ability;
    }

    bool Dispatch(AICommand command, float duration, float p1 = 0, float p2 = 0, float p3 = 0)
    {
        RunLua("reports = {}");
        // The result tells whether the command was accepted. A refused one leaves the former task
        // in place.
        return ai->DispatchAICommand(command, Task, duration, p1, p2, p3);
    }
    /// Until the next report, which must be of the task and say `ok`.
    float SecondsToReport(bool ok = true)
    {
        const float start = Engine::Time::Now();
        // If a report is there already, no frame runs and the time returned is 0.
        EXPECT_TRUE(RunUntil([&] { return Eval<bool>("#reports > 0"); }, 1200));
        EXPECT_EQ(Eval<int>("reports[1][1]"), Task);
        EXPECT_EQ(Eval<bool>("reports[1][2]"), ok);
        return Engine::Time::Now() - start;
    }
    /// Launched marks in the scene, or copies of another template; a parked one is not.
    static long MarksLeft(const std::string& name = "Mark")
    {
        const auto left = Engine::SceneObject::FindAll<Engine::Transform>();
        return std::ranges::count(left, name + "(Clone)", &Engine::Transform::Name);
    }
    /// Seconds from `start` to the frame in which no launched mark is left; -1 when one is still there 600 frames on.
    float SecondsToNoMarks(float start, const std::string& name = "Mark")
    {
        return RunUntil([&] { return MarksLeft(name) == 0; }, 600) ? Engine::Time::Now() - start : -1;
    }

    Ref<UnitPlayer> player = AddPlayer({0, 0, 10}, R"("anchorDown": true)");
    Ref<UnitAI> ai;
};

TEST_F(UnitAITest, ItsKindSetsItsSideAndLayer)
{
    // Kind, whether it is hostile, and layer. The last row sets two bits at once, which is no
    // single kind, and ends up on layer 0 and not hostile.
    const std::tuple<int, bool, int> kinds[] = {{1, true, 9},    {4, true, 9},     {8, false, 15},   {16, true, 18},
                                                {32, false, 19}, {512, false, 19}, {1024, true, 14}, {3, false, 0}};
    for (const auto& [kind, hostile, layer] : kinds) {
        const UnitAI& unit = AddMonster({}, R"("unitType": )" + std::to_string(kind));
        EXPECT_EQ(std::tuple(unit.IsHostile(), unit.Owner().Layer(), unit.invincible),
                  std::tuple(hostile, layer, kind == 8));
    }
}

TEST_F(UnitAITest, TheScriptIsAskedUntilItGivesATaskOrDeclines)
{
    // The first two answers are true without a task, so the unit asks again. The third gives it a
    // task, which ends the asking. The fourth, for the second unit, is false.
    RunLua(R"(asked = 0
              function OnAIInit(ai)
                  asked = asked + 1
                  return asked < 3 or asked == 3 and ai:DispatchAICommand(0, 1, 99, 0, 0, 0)
              end
              function OnAIEvent(ai, type, name) heard = ai.aiType .. type .. name end)");
    StartAI({}).SendAIEvent(AIEvent::ClearFlag, "alarm");
    EXPECT_EQ(Eval<int>("asked"), 3);
    // The event's type reaches the script as the number 2, between the unit's type and the event's
    // name.
    EXPECT_EQ(Eval<std::string>("heard"), "Test2alarm");
    // A script that declines is dropped: the type is cleared and, as the count of 4 shows, it is
    // not asked again.
    EXPECT_EQ(StartAI({5, 0, 0}).aiType, "");
    EXPECT_EQ(Eval<int>("asked"), 4);
}

TEST_F(UnitAITest, ADurationLosesOneFramePerThinkAndItsReportRepeats)
{
    StartAI({}, R"("thinkInterval": 3)");
    ASSERT_TRUE(Dispatch(Idle, 1));
    // The unit thinks in every third frame but takes just one frame's time off the duration, so 1
    // s lasts 3 s.
    EXPECT_NEAR(SecondsToReport(), 3, 0.1f);
    // Nine frames are three more thinks, each of which reports the finished task again: 1 + 3 = 4.
    RunFrames(9);
    EXPECT_EQ(Eval<int>("#reports"), 4);
}

TEST_F(UnitAITest, ARefusedCommandLeavesTheOldTaskRunning)
{
    AddNavigableFloor();
    DefineAbility(1, 0);
    StartAI({}, R"("abilityIDList": [1, 99], "canAttack": false)");
    // ID 99 is not in the database and is left out of the unit's abilities.
    EXPECT_EQ(ai->GetAbilityCount(), 1);
    Dispatch(Idle, 0.5f);
    // The first asks for an ability of a unit that may not attack. Others pass values out of
    // range, or infinity and NaN, which Lua yields for 1/0 and 0/0. Had one been accepted, its
    // task 1 with 9 s would replace task 7, and the wait below would fail.
    for (const char* arguments :
         {"3, 1, 9, 1, 0, 0", "7, 1, 9, 64800, 3, 0", "7, 1, 9, -15, 3, 0", "8, 1, 9, 1/0, 3, 0",
          "8, 1, 9, 5415 - 360, 3, 0", "9, 1, 9, 0, 9, 500", "9, 1, 9, 0/0, 9, 0/0", "102, 1, 9, 2, 0, 0"})
        EXPECT_FALSE(Eval<bool>(std::string("ai:DispatchAICommand(") + arguments + ")")) << arguments;
    // An unknown command number is an error in the script and not a mere refusal.
    EXPECT_THAT(LuaErrorOf("ai:DispatchAICommand(50, 1, 9, 0, 0, 0)"), HasSubstr("out of range"));
    EXPECT_NEAR(SecondsToReport(), 0.5f, 0.05f);
}

TEST_F(UnitAITest, SteersItselfAtThreeQuartersOfItsSpeedAndTurnsOnTheSpot)
{
    StartAI({5, 0, 0});
    Dispatch(MoveTo, 99, 5, 8.48f);
    EXPECT_NEAR(SecondsToReport(), 2, 0.05f);

    const Vector3 arrived = ai->Position();
    // The new goal lies behind the unit, so it first turns for a while without leaving its place.
    Dispatch(MoveTo, 99, 5, -20);
    RunSeconds(0.45f);
    EXPECT_THAT(ai->Position(), IsNear(arrived));
    SecondsToReport();
    EXPECT_THAT(ai->Position(), IsNear({5, 0, -20}, 1));
}

TEST_F(UnitAITest, FindsItsWayRoundAWallToThePlayer)
{
    AddNavigableFloor();
    // The wall covers x from -5 to 5 between the unit and the player, so a way round it must go
    // beyond 5.
    AddWall({0, 1, 5}, {10, 2, 1});
    StartAI({}, "", Agent);
    Dispatch(NavToTarget, 99);
    float widest = 0;
    RunUntil([&] {
        widest = std::max(widest, std::abs(ai->Position().x));
        return Eval<bool>("#reports > 0");
    });
    EXPECT_GT(widest, 5);
    EXPECT_NEAR(ai->TargetDistanceToCollider(), 2, 0.1f);

    ai->ForceSetPosition({-10, 0, -10});
    ai->brakeRange = ai->agent->stoppingDistance = 0.5f;
    Dispatch(MoveTo, 99, 10, 10);
    RunFrames(10);
    // The new goal is 10 units from the start of this walk. Following the old route to (10, 10)
    // first would take longer than the 4 s allowed.
    Dispatch(MoveTo, 99, -10, 0);
    EXPECT_LT(SecondsToReport(), 4);
}

TEST_F(UnitAITest, APathDriverMovesOnlyWhileTheUnitShould)
{
    // The high acceleration makes starting and stopping nearly instant, so the distance is simply
    // speed times time.
    StartAI({}, "", R"({"type": "MovementDriver", "acceleration": 99, "deacceleration": 99})");
    ai->driver->path = Make<MovementPath>();
    ai->driver->path->m_Waypoints = {{{0, 0, 0}}, {{50, 0, 0}}};
    RunSeconds(0.5f);
    Dispatch(NavToTarget, 1);
    SecondsToReport();
    Dispatch(Idle, 1);
    SecondsToReport();
    // Of the 2.5 s only the second of NavToTarget counts, at 5 units per second; neither the time
    // before the first task nor the idle second moves the unit.
    EXPECT_NEAR(ai->Position().x, 5, 0.2f);
}

TEST_F(UnitAITest, TurnsToItsTargetWithBodyOrTurret)
{
    const Ref<Engine::SceneObject> original = Template(R"({"children": [{"name": "Turret"}], "components": [{"type":
        "Kestrix.UnitAI", "aiType": "Test", "turretObj": "Turret", "turretRotateAxis": "Y", "smoothTurretRotation": false}]})");
    ai = Engine::Instantiate(original, {10, 0, 10}, {})->GetComponent<UnitAI>();
    RunFrames(15);
    // The turret is not smoothed and already points at the player, so a turn asked of it is over
    // at once.
    Dispatch(TurnToTarget, 9, 5, 0, 1);
    EXPECT_LT(SecondsToReport(), 0.05f);
    // Now the body has to turn. The player is 90 degrees to its left, and 45 may remain, so it
    // turns through 45.
    Dispatch(TurnToTarget, 9, 45);
    EXPECT_NEAR(SecondsToReport(), 0.48f, 0.05f);
    EXPECT_THAT(ai->Position(), IsNear({10, 0, 10}));

    ai->rotateSpeed = 0;
    // The player is 10 away. It is tracked at 1.2 times the range but not at 1.3, where the turret
    // also gives up the aim it had. With no rotate speed the body cannot help.
    for (const auto& [range, tracks] : {std::pair{10 / 1.2f, true}, {10 / 1.3f, false}}) {
        ai->range = range;
        RunFrames(2);
        EXPECT_EQ(ai->TurretTargetAngle() < 1, tracks);
    }
}

TEST_F(UnitAITest, EngagingFiresVolleysUntilItIsCloseEnough)
{
    const Ref<Engine::SceneObject> original = MonsterTemplate(R"("enableRangeAttack": true, "aiType": "Test",
        "shootPointList": [".", ".", "."], "shootPointDelay": 0.2, "alwaysShootTowardsTarget": true, "moveSpeed": 2,
        "attackStats": {"attackRange": "Player", "damageMin": 3})");
    original->GetComponent<Unit>()->shootObject = ShotTemplate(R"("hitRadius": 0.5)");
    ai = Engine::Instantiate(original)->GetComponent<UnitAI>();
    // The shots start at the unit's own origin, so the collider is centred on the player's origin
    // for them to hit.
    player->GetCollider()->SetCenter({});
    RunFrames(15);
    Dispatch(EngageTarget, 99, 0, 5);
    // The volley's three shots leave at 0, 0.2 and 0.4 s, so two are in the air at 0.3 s.
    RunSeconds(0.3f);
    EXPECT_THAT(Engine::SceneObject::FindAll<ShootObjectBase>(), SizeIs(2));
    SecondsToReport();
    EXPECT_NEAR(ai->TargetDistance(), 5, 0.05f);
    EXPECT_THAT(TakeHits(), ElementsAre(3, 3, 3));

    // With the flag set but nothing to shoot, the unit switches its ranged attack off.
    EXPECT_FALSE(AddMonster({}, R"("enableRangeAttack": true)").enableRangeAttack);
}

TEST_F(UnitAITest, APerformanceIsInvincibleAndAWaitReturnsToTheWalk)
{
    StartAI({});
    // The performance ends after its own 0.5 s, long before the duration of 99, and the unit is
    // invincible just as long.
    Dispatch(Perform, 99, 1, 0.5f);
    EXPECT_TRUE(ai->IsInvincible());
    EXPECT_NEAR(SecondsToReport(), 0.5f, 0.05f);
    EXPECT_FALSE(ai->IsInvincible());

    Dispatch(MoveTo, 99, 0, -50);
    // The wait suspends the walk without replacing it: still at 1.9 s, and heading for the old
    // destination at 2.1 s.
    ai->WaitPerform(2, false);
    RunSeconds(1.9f);
    EXPECT_EQ(ai->GetMovementState(), MovementState::Still);
    RunSeconds(0.2f);
    EXPECT_EQ(ai->GetMovementState(), MovementState::Destination);
}

TEST_F(UnitAITest, SearchCommandsPickAReachablePointInsideTheAreas)
{
    AddNavigableFloor();
    StartAI({}, R"("brakeRange": 0.1)", Agent);
    const auto walk = [&](AICommand command, float p1, float p2, float p3) {
        // Each walk starts at the origin, so the distance from there is the distance walked, 5 in
        // all four cases.
        ai->ForceSetPosition({});
        EXPECT_TRUE(Dispatch(command, 3, p1, p2, p3));
        SecondsToReport();
        EXPECT_NEAR(ai->Position().Magnitude(), 5, 0.5f);
        return ai->Position();
    };
    // Two numbers, 40 and 10, packed into one: 14410.
    constexpr float NarrowFan = 40 * 360 + 10;
    // The player is at z 10, so away from it is negative z. A z of 4.3 out of 5 keeps the
    // direction within about 31 degrees of the straight line.
    EXPECT_LT(walk(EvadeTarget, NarrowFan, 5, 0).z, -4.3f);
    EXPECT_GT(walk(TowardTarget, NarrowFan, 5, 0).z, 4.3f);
    // The sign of the last parameter picks the side, its size the distance.
    EXPECT_GT(walk(Wander, 9, 0, 5).x, 0);
    EXPECT_LT(walk(Wander, 9, 0, -5).x, 0);

    Engine::DebugLines::SetEnabled(true);
    RunFrames();
    EXPECT_GE(std::ranges::count(Engine::DebugLines::Current(), Color::Green, &Engine::DebugLines::Line::color), 12);

    ai->ForceSetPosition({});
    // The area reaches 2 units each way and its corners are 2.83 from the centre, so no point at
    // distance 5 is inside and the command is refused.
    Make<KexActionArea>()->GetTransform().SetLocalScale({4, 1, 4});
    EXPECT_FALSE(Dispatch(Wander, 3, 9, 0, 5));
}

TEST_F(UnitAITest, APetFollowsShieldsAndAnAllyJoinsTheFormation)
{
    AddNavigableFloor();
    player->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    AddMonster({8, 0, 10});
    StartAI({}, R"("unitType": "Pet", "brakeRange": 0.1)", Agent);
    // The player faces positive x, so 3 behind it is (-3, 0, 10).
    ASSERT_TRUE(Dispatch(PetFollow, 5, 0, -3));
    SecondsToReport();
    EXPECT_THAT(ai->Position(), IsNear({-3, 0, 10}, 0.3f));

    EXPECT_FALSE(ai->PetChooseTarget(1, 9) || ai->PetChooseTarget(4, 99));
    // The monster is 8 from the player but 11 from the pet.
    ASSERT_TRUE(ai->PetChooseTarget(2, 9));
    ai->ForceSetPosition({3, 0, 5});
    // The pet takes its place 3 units from the player on the line to the chosen monster, at (3, 0,
    // 10).
    ASSERT_TRUE(Dispatch(PetShield, 4, 3));
    SecondsToReport();
    EXPECT_THAT(ai->Position(), IsNear({3, 0, 10}, 0.3f));

    ai->Destroyed(0);
    // The point is 4 to the player's right. As the player faces positive x, its right is negative
    // z, and 10 - 4 = 6.
    player->FormationPoints = {{4, 0}};
    StartAI({-5, 0, 0}, R"("unitType": "Ally", "brakeRange": 0.1)", Agent);
    ASSERT_TRUE(Dispatch(NPCFollow, 4, 1));
    SecondsToReport();
    EXPECT_THAT(ai->Position(), IsNear({0, 0, 6}, 0.3f));
}

TEST_F(UnitAITest, OutsideTheAreasItWalksToItsTargetWithoutThinking)
{
    // The area ends at z -5, where the unit, coming from -10, is first allowed to ask its script.
    Make<KexActionArea>()->GetTransform().SetLocalScale({10, 1, 10});
    RunLua("function OnAIInit(ai) enteredAt = enteredAt or ai:SelfPosition().z return true end");
    StartAI({0, 0, -10});
    ASSERT_TRUE(RunUntil([&] { return Eval<bool>("enteredAt ~= nil"); }));
    EXPECT_NEAR(Eval<float>("enteredAt"), -5, 0.2f);
}

TEST_F(UnitAITest, AStunnedUnitTakesTheTaskAndWalksAfterwards)
{
    StartAI({}, R"("hitStunConfigs": [[-1, "Normal", 0.5, "Pause"]])").ApplyAttack(*Attack(1));
    // A stun delays the task but does not make the unit refuse it: it stands for 0.5 s and then
    // walks.
    ASSERT_TRUE(Dispatch(MoveTo, 99, 0, 5));
    RunSeconds(0.45f);
    EXPECT_EQ(ai->GetMovementState(), MovementState::Still);
    RunSeconds(0.1f);
    EXPECT_TRUE(ai->GetMoved());

    ai->canMove = false;
    Dispatch(Idle, 99);
    RunFrames();
    EXPECT_FALSE(ai->GetMoved());
}

TEST_F(UnitAITest, AnAbilityHoldsTheUnitUntilItFinishesIsInterruptedOrTimesOut)
{
    DefineAbility(1, 1);
    StartAI({}, R"("abilityIDList": [1], "hitStunConfigs": [[-1, "Focus", 0.1, "Interrput"]])");
    ASSERT_TRUE(Dispatch(UseAbility, 9, 1));
    EXPECT_TRUE(ai->IsFocusing() && ai->GetRigidbody()->IsKinematic());
    EXPECT_NEAR(SecondsToReport(), 1, 0.05f);
    EXPECT_FALSE(ai->IsFocusing() || ai->GetRigidbody()->IsKinematic());
    EXPECT_EQ(player->hitPoint, 96);

    // The duration is shorter than the 1 s animation, so the task times out and is reported as
    // failed.
    Dispatch(UseAbility, 0.5f, 1);
    EXPECT_NEAR(SecondsToReport(false), 0.5f, 0.05f);
    Dispatch(UseAbility, 9, 1);
    ai->ApplyAttack(*Attack(1));
    // The hit interrupts the ability and the report comes within the same call, so no time passes.
    // An interruption counts as success.
    EXPECT_EQ(SecondsToReport(), 0);
}

TEST_F(UnitAITest, AnInstantAbilityReportsItsOwnTaskOnce)
{
    DefineAbility(1, 0);
    StartAI({}, R"("abilityIDList": [1])");
    // Each report starts the next task from inside the callback, which must not make the finished
    // ability report again or under the new number.
    RunLua(R"(function OnTaskComplete(task) if task < 3 then ai:DispatchAICommand(3, task + 1, 9, 1, 0, 0) end end
              ai:DispatchAICommand(3, 1, 9, 1, 0, 0))");
    RunFrames(10);
    EXPECT_THAT(Eval<std::vector<int>>("Take(reports, 1)"), ElementsAre(1, 2, 3));
    EXPECT_FALSE(ai->IsFocusing());

    // The next task, dispatched in the same frame, is not the one that the ability reports.
    RunLua(R"(function OnTaskComplete() end
              reports = {}
              ai:DispatchAICommand(3, 5, 9, 1, 0, 0)
              ai:DispatchAICommand(0, 6, 99, 0, 0, 0))");
    RunFrames(3);
    EXPECT_THAT(Eval<std::vector<int>>("Take(reports, 1)"), ElementsAre(5));

    // Two in one frame finish twice, each for the task that it was fired in.
    RunLua(R"(reports = {}
              ai:FireAbility(1)
              ai:DispatchAICommand(0, 8, 99, 0, 0, 0)
              ai:FireAbility(1))");
    // Task 6 from the script above is still running, so the first of the two abilities belongs to
    // it and the second to task 8.
    RunFrames(3);
    EXPECT_THAT(Eval<std::vector<int>>("Take(reports, 1)"), ElementsAre(6, 8));
    EXPECT_FALSE(ai->IsFocusing());
}

TEST_F(UnitAITest, ALastingAbilityReportsTheTaskThatStartedIt)
{
    DefineAbility(1, 1);
    DefineAbility(2, 0);
    StartAI({}, R"("abilityIDList": [1, 2])");
    RunLua(R"(ai:DispatchAICommand(3, 5, 9, 1, 0, 0)
              ai:DispatchAICommand(0, 6, 99, 0, 0, 0))");
    // The animation of 1 s ends while task 6 is idling, yet the report carries 5.
    RunSeconds(1.5f);
    EXPECT_THAT(Eval<std::vector<int>>("Take(reports, 1)"), ElementsAre(5));
    EXPECT_FALSE(ai->IsFocusing());

    // An instant ability's finish, which comes a frame later, does not end the hold of one started after it.
    RunLua(R"(ai:DispatchAICommand(3, 7, 9, 2, 0, 0)
              ai:DispatchAICommand(3, 8, 9, 1, 0, 0))");
    RunSeconds(0.5f);
    EXPECT_THAT(Eval<std::vector<int>>("Take(reports, 1)"), ElementsAre(7));
    EXPECT_TRUE(ai->IsFocusing() && ai->GetRigidbody()->IsKinematic());
    RunSeconds(1);
    EXPECT_THAT(Eval<std::vector<int>>("Take(reports, 1)"), ElementsAre(8));
    EXPECT_FALSE(ai->IsFocusing());
}

TEST_F(UnitAITest, AnAbilityWithNobodyToAimAtIsRefusedAndDeathAbilitiesFire)
{
    DefineAbility(1, 0);
    StartAI({}, R"("abilityIDList": [1], "unitType": "Pet")");
    // The only other unit is the player, which a pet does not attack, so nothing is fired and the
    // unit is not left focusing.
    EXPECT_FALSE(ai->FireAbility(1) || ai->IsFocusing());

    StartAI({5, 0, 0}, R"("abilityIDList": [1], "deathAbilityIDList": [1, 1])").OverrideAbilityRange(UnitType::Player);
    // It dies while it thinks, so it is gone before its next frame; each finish still reports the task it died in.
    RunLua("function OnTaskComplete() OnTaskComplete = function() end ai:Destroyed(0) end");
    Dispatch(Idle, 0);
    RunFrames(2);
    EXPECT_FALSE(ai);
    EXPECT_THAT(TakeHits(), ElementsAre(4, 4));
    // One report is from the idle task and two are from the death abilities, which took 4 hit
    // points each.
    EXPECT_THAT(Eval<std::vector<int>>("Take(reports, 1)"), ElementsAre(Task, Task, Task));
}

TEST_F(UnitAITest, ALaunchObjectOfAnotherAbilityEndsAtItsOwnTimeAfterItsUnitIsGone)
{
    Ability& marking = DefineAbility(1, 0);
    marking.launchObj = Template(R"({"name": "Mark"})");
    marking.launchObjDuration = 2;
    marking.warningObject->prefab = Template(R"({"name": "Warn"})");
    marking.warningObject->duration = 1.5f;
    DefineAbility(2, 0);
    StartAI({5, 0, 0}, R"("abilityIDList": [1, 2])").OverrideAbilityRange(UnitType::Player);
    ASSERT_TRUE(ai->FireAbility(1));
    const float start = Engine::Time::Now();
    RunFrames(2);
    // Firing another ability must not remove what the first one launched.
    ASSERT_TRUE(ai->FireAbility(2));
    RunFrames(2);
    EXPECT_EQ(MarksLeft(), 1);
    ai->Destroyed(0);
    RunSeconds(1);
    EXPECT_FALSE(ai);
    EXPECT_EQ(MarksLeft(), 1);
    EXPECT_EQ(MarksLeft("Warn"), 1);
    // Both times count from the same start, so the shorter one has to be awaited first.
    EXPECT_NEAR(SecondsToNoMarks(start, "Warn"), 1.5f, 0.05f);
    EXPECT_NEAR(SecondsToNoMarks(start), 2, 0.05f);
}

TEST_F(UnitAITest, ADeathAbilitysLaunchObjectEndsAtItsOwnTime)
{
    DefineAbility(1, 0).launchObj = Template(R"({"name": "Mark"})");
    Ability_DB::instance->abilityList[0]->launchObjDuration = 2;
    StartAI({5, 0, 0}, R"("abilityIDList": [1], "deathAbilityIDList": [1])").OverrideAbilityRange(UnitType::Player);
    const float start = Engine::Time::Now();
    // The mark is launched by the death itself, so it has to outlive a unit that is gone one frame
    // later.
    ai->Destroyed(0);
    RunFrames(1);
    EXPECT_FALSE(ai);
    EXPECT_EQ(MarksLeft(), 1);
    EXPECT_NEAR(SecondsToNoMarks(start), 2, 0.05f);
}

TEST_F(UnitAITest, ContactHurtsOncePerCooldownOfTheVictimAndOnlyWhileTouching)
{
    const char* fields =
        R"("enableContactAttack": true, "contactAttackStats": {"attackRange": "Player", "damageMin": 2})";
    AddMonster({1.5f, 0, 10}, fields, Reach);
    AddMonster({-1.5f, 0, 10}, fields, Reach);
    RunSeconds(2.5f);
    // Two units touch the player for 2.5 s, yet there are three hits and not six, because the
    // cooldown of about a second belongs to the victim.
    EXPECT_THAT(TakeHits(), ElementsAre(2, 2, 2));

    // A collider that is switched off sends no exit, and the bystander keeps the contacts coming.
    AddMonster({3, 0, 10}, R"("unitType": "Barrier")");
    player->EnableCollider(false);
    player->GetTransform().SetPosition({});
    RunSeconds(2);
    EXPECT_THAT(TakeHits(), IsEmpty());
}

TEST_F(UnitAITest, AUnitThatVanishesOnContactIsClearedOnceEvenWhileDying)
{
    const char* fields = R"("enableContactAttack": true, "destroyUponPlayerContact": true)";
    const Ref<UnitAI> touched = AddMonster({1.5f, 0, 10}, fields, Reach);
    // This unit is already dying, with 1 s to go, when it touches the player. The contact must not
    // clear it a second time.
    AddMonster({-1.5f, 0, 10}, fields, Reach).ClearUnit(false, 1);
    RunSeconds(2);
    EXPECT_FALSE(touched);
    // One destroyed event for each of the two units, and neither drops an item.
    EXPECT_THAT(TakeEvents(), AllOf(Contains(Event::UnitDestroyed).Times(2), Not(Contains(Event::UnitDropItem))));
}

} // namespace
