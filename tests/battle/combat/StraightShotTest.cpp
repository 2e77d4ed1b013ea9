/*
 * Checks the plain ShootObject in flight: how it ends, what it strikes or passes, and how it
 * pierces, bounces, splits, spawns objects and returns to its pool. Some tests run other kinds
 * through the same steps where a rule must hold for them too, as with thin walls, failing damage
 * rules and scripts. Shots are built by Straight or Kind, launched by Fire and followed with
 * RunOut or RunFrames, after which TakeStruck gives the hits in order and clears them. Bounced
 * monsters are kept in a register that outlives the shot, until the player moves.
 */
#include "battle/combat/shots/SOBounceManager.h"
#include "battle/combat/shots/ShootObject.h"
#include "tests/battle/combat/CombatTest.h"

namespace Testing {
namespace {

using namespace Kestrix;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class StraightShotTest : public CombatTest {
public:
    // fields go into the shot's component, while rest stands beside the components in the object's
    // JSON, as the child Body does in ADelayedEndHidesTheShotAndNeverTakesBackItsNextUse.
    static Ref<Engine::SceneObject> Straight(std::string_view fields = "", std::string_view rest = "")
    {
        return Kind("ShootObject", fields, rest);
    }
};

TEST_F(StraightShotTest, AFreeFlightEndsByRangeOrTimeAndReturnsToThePool)
{
    Bundle("fx", {{"Spark.template.json", "{}"}});
    // At 15 units a second, a range of 15 takes the 1 second expected below.
    const Shot shot = Fire(Straight(R"("hitEffect": "@Spark")"), {.range = 15});
    EXPECT_NEAR(RunOut(), 1, 0.04f);
    EXPECT_TRUE(IsParked(shot->Owner()));
    ASSERT_EQ(Instances("Spark").size(), 1u);
    EXPECT_THAT(Instances("Spark")[0]->Position(), IsNear({0, 1, 15}, 0.3f));

    Fire(Straight(R"("maxDuration": 0.5, "hitEffect": "@Spark", "onlyEffectOnHit": true)"));
    EXPECT_NEAR(RunOut(), 0.5f, 0.04f);
    // The count stays at 1 from the first shot: the second ran out of time without a hit, and
    // onlyEffectOnHit keeps its effect back.
    EXPECT_EQ(Instances("Spark").size(), 1u);
}

TEST_F(StraightShotTest, OnlyThePlayersShotsTakeTheSpeedBonus)
{
    DefineEffect(1, EffectDurationType::Forever, {{EffectKey::ShotSpeed, 50}});
    UnitAI& monster = Monster("A", 20, 0);
    GiveEffect(*player, 1);
    GiveEffect(monster, 1);
    // Gives the effects time to take hold before the speeds are read.
    RunFrames(2);
    // A bonus of 50 is a percentage: 15 * 1.5 = 22.5. The monster has the same effect, and its
    // shot stays at 15.
    EXPECT_FLOAT_EQ(Fire(Straight())->GetSpeed(), 22.5f);
    EXPECT_FLOAT_EQ(Fire(Straight(), {.source = monster})->GetSpeed(), 15);
}

TEST_F(StraightShotTest, AFastShotReportsThinWallsAndUnitsAtAnyFrameRate)
{
    Unit& open = Monster("Open", 0, 17);
    Unit& hidden = Monster("Hidden", 10, 17);
    // The wall covers x from 6 to 14, so it hides only the monster at x = 10. At speed 400 a frame
    // covers 13.3 units at 30 frames a second and 6.7 at 60, so a wall 0.02 thick is found only if
    // the whole step is searched and not just its end.
    AddWall({10, 1, 11.3f}, {8, 4, 0.02f});
    const std::string missile = R"("offset": [0, 1, 0], "spread": 0, )";
    // The third shot reaches the same 400 through its curve, 100 * 4, so the search must use the
    // speed really flown and not the speed field.
    for (const auto& original :
         {Straight(R"("speed": 400)"), Kind("SO_Homing", missile + R"("speed": 400)"),
          Kind("SO_Homing", missile + R"("speed": 100, "dynamicSpeed": true, "speedCurve": [[0, 4]])")}) {
        for (const float rate : {30.0f, 60.0f}) {
            SCOPED_TRACE(original->GetComponent<ShootObjectBase>()->GetType().name + " at " + std::to_string(rate));
            Engine::Time::SetFixedFrameTime(1 / rate);
            Fire(original, {.aim = open});
            const Shot stopped = Fire(original, {.from = {10, 1, 0}, .aim = hidden});
            RunOut();
            EXPECT_THAT(TakeStruck(), ElementsAre("Open"));
            ASSERT_TRUE(stopped->lastHitCollider);
            EXPECT_EQ(stopped->lastHitCollider->Name(), "Wall");
        }
    }
}

TEST_F(StraightShotTest, PetsAreAlwaysPassedAndFriendsUnlessTheyBlock)
{
    // The pet has the blocking flag too and is still passed, so its type outweighs the flag.
    Monster("Pet", 0, 2, R"("unitType": "Pet", "canBlockFriendAttack": true)");
    Monster("Ally", 0, 4, R"("unitType": "Ally")");
    Monster("Shield", 0, 8, R"("unitType": "Barrier", "canBlockFriendAttack": true)");
    Fire(Straight());
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("Shield"));

    // With friendly on, the ally is struck without any flag, but the pet in front of it is still
    // passed.
    control->friendly = true;
    Fire(Straight());
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("Ally"));
}

TEST_F(StraightShotTest, PiercingCountsMonstersAndWallsApart)
{
    Monster("A", 0, 3);
    AddWall({0, 1, 5}, {4, 2, 0.5f});
    Monster("B", 0, 7);
    Monster("C", 0, 10);
    // An amount of 1 lets the shot pass one monster and end on the second, so C is not reached.
    // The wall between A and B uses up the building amount and leaves the monster count alone.
    Fire(Straight(R"("shootThrough": true, "monsterThroughAmount": 1, "buildingThroughAmount": 1)"));
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("A 1/0/0", "B 2/0/0"));

    // Five monsters could be pierced, but no building, so the shot ends at the wall behind A.
    Fire(Straight(R"("shootThrough": true, "monsterThroughAmount": 5)"));
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("A 1/0/0"));
}

TEST_F(StraightShotTest, BouncesOffTwoWallsAndEndsOnTheThird)
{
    AddWall({3.5f, 1, 20}, {1, 2, 60});
    AddWall({-3.5f, 1, 20}, {1, 2, 60});
    // The shot meets the walls' faces at (3, 3), (-3, 9) and (3, 15). A third bounce would lead it
    // to x = 0 at z = 18, right onto this monster.
    Monster("Beyond", 0, 18);
    const Shot shot =
        Fire(Straight(R"("enableBounceWall": true, "bounceWallCount": 2, "bounceRange": 8)"), {.yaw = 45});
    RunOut();
    EXPECT_THAT(shot->GetTransform().Position(), IsNear({3, 1, 15}, 1));
    EXPECT_THAT(TakeStruck(), IsEmpty());

    // Without a ray to find the wall's normal, it goes through.
    Monster("Outside", 8, 8);
    Fire(Straight(R"("enableBounceWall": true, "bounceWallCount": 2)"), {.yaw = 45});
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("Outside"));
}

TEST_F(StraightShotTest, MonsterBouncesShareOneRegistry)
{
    // All three are within the bounceRange of 8 of one another. A to C is about 7.1 and A to B
    // about 3.2, so the order shows that the nearer one is taken first.
    Monster("A", 0, 5);
    Monster("B", 3, 6);
    Monster("C", 5, 10);
    const auto original = Straight(R"("enableBounceMonster": true, "bounceMonsterCount": 2, "bounceRange": 8)");
    Fire(original);
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("A 0/1/0", "B 0/2/0", "C 0/3/0"));

    // The first shot's monsters are still registered, so this one finds nowhere to bounce from A
    // and ends there.
    Fire(original);
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("A 0/1/0"));

    Kex::PlayerStartMove();
    EXPECT_TRUE(SOBounceManager::GetBounceMonsters().IsEmpty());
}

TEST_F(StraightShotTest, RepeatedBouncesBetweenTwoMonstersComeToAnEnd)
{
    Monster("A", 0, 5);
    Monster("B", 3, 6);
    // Repeats are allowed, so the register cannot stop the shot. Only the count does: the first
    // hit and three bounces.
    Fire(Straight(R"("enableBounceMonster": true, "enableRepeatedlyBounceMonster": true, "bounceMonsterCount": 3,
                     "bounceRange": 8)"));
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("A 0/1/0", "B 0/2/0", "A 0/3/0", "B 0/4/0"));
}

TEST_F(StraightShotTest, AnAimedSplitSendsOneChildAtEachNearMonster)
{
    Monster("A", 0, 5);
    Monster("Left", -4, 5);
    Monster("Right", 5, 5);
    Monster("Far", 0, 25);
    // Up to three children are allowed, but only Left and Right are within 8 units of A, at 4 and
    // 5. Far is 20 away, so two children are sent.
    const auto original = Straight(R"("splitUponHit": true, "splitCount": 3, "splitRange": 8)");
    // The children start out together, so the result must not depend on whether shots may hit
    // shots.
    for (const bool shotsHitShots : {true, false}) {
        control->shootObject = shotsHitShots;
        Fire(original);
        RunOut();
        EXPECT_THAT(TakeStruck(), ElementsAre("A", "Left 0/0/1", "Right 0/0/1"));
    }
}

TEST_F(StraightShotTest, AnAreaSplitFansOutInWorldDirectionsWithTheParentsPresentSettings)
{
    const auto original = Straight(R"("splitMode": "AOE", "splitCount": 4, "splitRange": 3)");
    // The parent's yaw of 45 must not show in the children: 360 / 4 gives steps of 90 counted from
    // the world's zero.
    const Shot parent = Fire(original, {.from = {0, 5, 0}, .yaw = 45});
    for (const float speed : {15.0f, 30.0f}) {
        // The speed is changed on the flying parent and not on the original, so the children must
        // copy the parent's present state, also when they come from the pool.
        parent->speed = speed;
        parent->SplitAOE();
        std::vector<int> yaws;
        for (const Shot& child : ShotsOut()) {
            if (!child->IsSplitSO())
                continue;
            yaws.push_back(Engine::Math::RoundToInt(child->GetTransform().EulerAngles().y));
            EXPECT_EQ(child->speed, speed);
            EXPECT_EQ(child->srcRange, 3);
        }
        EXPECT_THAT(yaws, UnorderedElementsAre(0, 90, 180, 270));
        // After 3 frames the children have flown 0.75 or 1.5 of their 3 units, so four of them and
        // the parent are out. After 18 frames even the slower ones have flown 4.5 and must be
        // gone.
        RunFrames(3);
        EXPECT_EQ(ShotsOut().size(), 5u);
        RunFrames(15);
        EXPECT_THAT(ShotsOut(), ElementsAre(parent));
    }
}

TEST_F(StraightShotTest, AnAreaHitAtTheEndOfTheFlightSparesOnlyTheAttackerAndTheInvincible)
{
    UnitAI& shooter = Monster("Shooter", -2, 10);
    Monster("Near", 2, 10);
    Monster("Invincible", 0, 12).invincible = true;
    Monster("Far", 6, 10);
    // The shot ends at z = 9.9 with nothing in its way. Near is struck although a monster fired
    // the shot, so an area hit does not ask about sides.
    Fire(Straight(), {.range = 9.9f, .aoeRadius = 3, .source = shooter});
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("Near"));
    EXPECT_TRUE(Eval<bool>("hits[1].attack.isAOE"));
    // The distance runs from the shot, at height 1, to the unit's position on the ground: 2 across
    // and 1 down make the root of 5, about 2.24.
    EXPECT_NEAR(Eval<float>("hits[1].attack.aoeDistance"), std::sqrt(5.0f), 0.01f);
}

TEST_F(StraightShotTest, AKillMaySetOffAnotherAreaAttackInsideOne)
{
    // Only Barrel is given a single hit point. If the others died too, the callback would fire
    // again for each of them.
    Monster("Barrel", 0, 5, R"("hitPointFull": 1)");
    Monster("Second", 2, 5);
    Monster("Third", -2.5f, 5);
    Monster("X", 20, 0);
    Monster("Y", 22, 0);
    Monster("Z", 17.5f, 0);
    const auto original = Straight();
    // Runs inside the outer blast, at the moment when Barrel dies, and carries out a whole second
    // area attack by hand: apply it without a collider, then end the shot.
    const Engine::Callback<void(Ref<Unit>)> explode = [&](Ref<Unit>) {
        const Shot blast = Fire(original, {.from = {20, 1, 0}, .aoeRadius = 4});
        blast->ValidateAndApplyAttack(nullptr);
        blast->ProjectileHitDelay();
    };
    Kex::onDestroyUnitE.Add(explode);
    Fire(original, {.aoeRadius = 4});
    RunOut();
    // The callback refers to variables of this test, so it has to be taken off before they go.
    Kex::onDestroyUnitE.Remove(explode);
    // X, Y and Z come in the middle: the inner attack finishes before the outer one goes on to
    // Second and Third. The outer list of targets must therefore survive the inner search.
    EXPECT_THAT(TakeStruck(), ElementsAre("Barrel", "X", "Y", "Z", "Second", "Third"));
}

TEST_F(StraightShotTest, ADelayedEndHidesTheShotAndNeverTakesBackItsNextUse)
{
    Monster("A", 0, 2);
    const auto original =
        Straight(R"("projectileDestroyDelay": 0.5, "hideObject": "Body")", R"("children": [{"name": "Body"}])");
    ObjectPoolManager::New(original, 1);
    const Shot shot = Fire(original);
    // Stops at the moment of impact, when the shot is already hidden and harmless but not yet back
    // in the pool.
    ASSERT_TRUE(RunUntil([&] { return shot->state == ShootObjectBase::_State::Hit; }));
    EXPECT_FALSE(shot->thisCollider->Enabled());
    EXPECT_FALSE(shot->hideObject->ActiveSelf());
    EXPECT_NEAR(RunOut(), 0.5f, 0.04f);

    Fire(original);
    // The hit comes after about a tenth of a second, so part of the 0.5 second delay is still to
    // run when the shot is unspawned by hand.
    RunSeconds(0.3f);
    ObjectPoolManager::Unspawn(shot->Owner());
    ASSERT_EQ(Fire(original, {.yaw = 90}), shot);
    // The old delay would run out within these 0.6 seconds. If it still counted, it would park the
    // shot in the middle of its new flight. The new yaw leads away from A, so no third hit is
    // expected.
    RunSeconds(0.6f);
    EXPECT_TRUE(shot->hideObject->ActiveInHierarchy());
    EXPECT_THAT(TakeStruck(), ElementsAre("A", "A"));
}

TEST_F(StraightShotTest, ContinuousDamageRepeatsOnItsCooldown)
{
    Monster("A", 0, 0.7f);
    // The shot stands still inside the monster and strikes at 0, 0.3, 0.6 and 0.9 seconds, four
    // times. Repeated hits on one monster do not use up the piercing amount of 1.
    Fire(Straight(R"("speed": 0, "continousDamage": true, "damageCooldown": 0.3, "maxDuration": 1,
                     "shootThrough": true, "monsterThroughAmount": 1)"));
    RunOut();
    EXPECT_EQ(TakeStruck().size(), 4u);
}

TEST_F(StraightShotTest, LeavesItsSpawnsOnTheGround)
{
    Bundle("fx", {{"Crater.template.json", "{}"}, {"Trail.template.json", "{}"}});
    // The near face is at x = 6, where the crater is expected.
    AddWall({6.5f, 1, 0}, {1, 2, 4});
    Fire(Straight(R"("speed": 6, "hitSpawn": "@Crater", "groundOffset": [0, 0.1, 0], "hitSpawnRelative": true,
                     "hitSpawnRotationOffset": [0, 10, 0], "periodicSpawn": "@Trail", "pSpawn_startDelay": 0.1,
                     "pSpawn_interval": 0.2, "pSpawn_maxCount": 3)"),
         {.yaw = 90});
    RunOut();
    ASSERT_EQ(Instances("Crater").size(), 1u);
    EXPECT_THAT(Instances("Crater")[0]->Position(), IsNear({6, 0.1f, 0}, 0.3f));
    // The spawn turns with the shot, 90 + 10 = 100, because hitSpawnRelative is set.
    EXPECT_NEAR(Instances("Crater")[0]->EulerAngles().y, 100, 0.1f);
    ASSERT_EQ(Instances("Trail").size(), 3u);
    // The trail starts at 0.1 seconds and repeats each 0.2, so the third piece falls at 0.5
    // seconds, 3 units along at speed 6. The flight goes on for about another half second, in
    // which pSpawn_maxCount forbids more.
    EXPECT_THAT(Instances("Trail")[2]->Position(), IsNear({3, 0, 0}, 0.35f));
}

TEST_F(StraightShotTest, TheHundredthUseBehavesAsTheFirst)
{
    // The effect lets the shot pass one monster, so two are struck each time. If the bonus piled
    // up on the pooled shot, "15" would be struck as well from the second use on.
    DefineEffect(1, EffectDurationType::Forever, {{EffectKey::ThroughMonster, 1}});
    GiveEffect(*player, 1);
    // The names drop the fraction, so the monster at -16.5 is "16". The large hit points keep all
    // three alive through a hundred uses.
    for (const float z : {-18.0f, -16.5f, -15.0f})
        Monster(std::to_string(static_cast<int>(-z)), 0, z, R"("hitPointFull": 100000)");
    Weapon& weapon = *player->GetCurWeapon();
    weapon.shootObject = Straight(R"("speed": 120)");
    weapon.cooldown = 0;
    ObjectPoolManager::New(weapon.shootObject, 1);

    Shot first;
    for (int use = 0; use < 100; ++use) {
        weapon.Reset();
        player->FireWeapon();
        // The shot need not appear in the same frame as the call, so the test waits for it.
        ASSERT_TRUE(RunUntil([] { return !ShotsOut().empty(); }));
        first = first ? first : ShotsOut()[0];
        ASSERT_THAT(ShotsOut(), ElementsAre(first));
        RunOut();
        ASSERT_THAT(TakeStruck(), ElementsAre("18 1/0/0", "16 2/0/0")) << "use " << use;
        ASSERT_TRUE(IsParked(first->Owner()));
        // Each use finds the field false and leaves it true, so the next launch has to reset it.
        ASSERT_FALSE(std::exchange(first->enableRepeatedlyBounceMonster, true));
    }
}

TEST_F(StraightShotTest, AFailingDamageRuleStillEndsTheShot)
{
    Unit& monster = Monster("A", 0, 3);
    // Replaces the global damage rule by one that raises an error at each hit.
    RunLua("function CalculateDamage() error('bad rule') end");
    for (const char* kind : {"ShootObject", "SO_Curval", "SO_Point", "SO_Throw"}) {
        const Shot shot = Fire(Kind(kind), {.aim = monster});
        RunOut();
        EXPECT_TRUE(IsParked(shot->Owner())) << kind;
        // Exactly one exception also shows that the shot does not try the same hit again while it
        // ends.
        EXPECT_EQ(TakeLog(Engine::LogKind::Exception).size(), 1u) << kind;
    }
}

TEST_F(StraightShotTest, ShotsInFlightAllocateNothing)
{
    // The target is far enough away that all 40 shots are still flying when the count is taken.
    Unit& target = Monster("A", 0, 500);
    float x = 0;
    for (const char* kind : {"ShootObject", "SO_Homing", "SO_Curval", "SO_Throw"})
        for (int i = 0; i < 10; ++i)
            Fire(Kind(kind), {.from = {x += 3, 1, 0}, .aim = target});
    // The first frames may allocate while things are set up. Only the 20 frames after the counter
    // is made have to be free of it.
    RunFrames(20);
    const AllocationCounter counter;
    RunFrames(20);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(ShotsOut().size(), 40u);
}

TEST_F(StraightShotTest, ScriptsLaunchShotsAndSeeUnregisteredKindsAsTheBase)
{
    SetGlobal("target", Monster("A", 0, 4));
    SetGlobal("straight", Straight());
    SetGlobal("beam", Kind("SO_Beam"));
    // The script does by hand what Fire does elsewhere: spawn, build the attack, launch. SO_Beam
    // is reached through ShootObjectBase, and Redirect must work on both kinds. Clone gives each
    // attack stats of its own.
    RunLua(R"(
        local K = Kestrix
        local stats = K.AttackStats()
        stats.attackRange = K.UnitType.Normal
        for i, original in ipairs{straight, beam} do
            local shot = ObjectPoolManager.Spawn(original, Vector3(i * 4 - 4, 1, 0), Quaternion.identity, -1)
                :GetComponent(K.ShootObjectBase)
            local attack = K.AttackInstance(player, stats:Clone(), nil, false)
            shot:Shoot(K.ShootObjectInfo(8, 20, shot.thisT, attack, K.ShootObjectBase.AimInfo(target), nil, nil, -1, true, false))
            shot:Redirect(shot.thisT.position, Vector3(0, 1, 4), target.transform)
            assert(attack.srcSO == shot and attack:GetSrcPlayer() == player and not shot.IsSplitSO)
        end
    )");
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("A", "A"));
}

TEST_F(StraightShotTest, AShotLandingAfterItsSourceDiedReadsItsRecords)
{
    // Wraps the present rule and notes a value from the attacker's stats. The player is left out,
    // or the blow that kills the archer would be noted as well.
    RunLua(R"(local rule = CalculateDamage
              function CalculateDamage(attack, unit)
                  if attack.srcUnit ~= player then read = attack.srcUnit.attackStats.damageMin end
                  return rule(attack, unit)
              end)");
    // Held as a Ref, which turns false when the archer is destroyed; a plain reference could not
    // be tested for that.
    const Ref<UnitAI> archer(&Monster("Archer", 0, 0));
    archer->attackStats->damageMin = 4;
    Fire(ShotTemplate(), {.from = {0, 1, -2}, .yaw = 180, .source = archer});
    // Kills the archer while its shot is on the way to the player.
    archer->ApplyAttack(*Attack(1000, player));
    RunFrames(2);
    ASSERT_FALSE(archer);
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("Archer", "Player"));
    // The 4 was set before the launch and is read when the shot lands, after the archer has gone.
    EXPECT_EQ(Eval<float>("read"), 4);
    EXPECT_THAT(TakeLog(Engine::LogKind::Exception), IsEmpty());
}

} // namespace
} // namespace Testing
