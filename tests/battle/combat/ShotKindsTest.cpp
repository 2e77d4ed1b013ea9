/*
 * Checks the shots that do not simply fly straight: homing, curved, instant, thrown, field and
 * satellite shots, then beams and flames. A test usually places monsters and walls, builds an
 * original from JSON fields, launches it with Fire, runs the game until no shot is out, and
 * compares the names from TakeStruck. TakeStruck also empties the record, so it has to be called
 * between launches whose hits must be told apart. The numbers after a name count piercing,
 * bouncing and splitting, in that order. BeamTest adds originals that carry their drawing part as
 * a child.
 */
#include "battle/combat/shots/BeamParticleEfxController.h"
#include "battle/combat/shots/FlameThrowerEfxController.h"
#include "battle/combat/shots/SO_Beam.h"
#include "battle/combat/shots/SO_FlameThrower.h"
#include "battle/combat/shots/SO_Homing.h"
#include "battle/combat/shots/SO_SimpleBeam.h"
#include "battle/combat/shots/SO_Throw.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "tests/battle/combat/CombatTest.h"

namespace Testing {
namespace {

using namespace Kestrix;
using Engine::Cast;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ShotKindsTest : public CombatTest {};

TEST_F(ShotKindsTest, AMissileTurnsToItsTargetAndForgetsItAtTheNextLaunch)
{
    Unit& target = Monster("A", 8, 10);
    const auto original =
        Kind("SO_Homing", R"("spread": 0, "offset": [0, 1, 0], "trackingDuration": 5, "curveFactor": 0.5)");
    // With a pool of one, the second launch gets the same object back, so anything left over from
    // the first flight would show.
    ObjectPoolManager::New(original, 1);
    const Ref<SO_Homing> missile = Cast<SO_Homing>(Fire(original, {.range = 70, .aim = target}));
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("A"));

    // This launch has no target, so the missile must fly straight on: x stays 0, although the
    // earlier target stood at x = 8.
    ASSERT_EQ(Fire(original, {.range = 10}), missile);
    EXPECT_FALSE(missile->targetUnit);
    RunOut();
    EXPECT_THAT(TakeStruck(), IsEmpty());
    // The flight ends on a whole frame, so the distance may miss the range by one step.
    EXPECT_NEAR(missile->travelledDistance, 10, 0.26f);
    EXPECT_NEAR(missile->GetTransform().Position().x, 0, 0.01f);
}

TEST_F(ShotKindsTest, AMissileStopsTrackingInTimeOrFindsAnotherTarget)
{
    Unit& far = Monster("Far", 0, 100);
    Unit& near = Monster("Near", 20, 10);
    const Ref<SO_Homing> brief = Cast<SO_Homing>(Fire(Kind("SO_Homing", R"("trackingDuration": 0.5)"), {.aim = far}));
    const Ref<SO_Homing> seeker = Cast<SO_Homing>(
        Fire(Kind("SO_Homing", R"("trackOtherWhenTargetLost": true)"), {.from = {5, 1, 0}, .aim = far}));
    // The two checks, after 0.45 and 0.55 seconds, lie on either side of the trackingDuration of
    // 0.5.
    RunSeconds(0.45f);
    EXPECT_EQ(brief->targetUnit, &far);
    RunSeconds(0.1f);
    EXPECT_FALSE(brief->targetUnit);

    // Far neither dies nor moves. Its aimLevel alone makes the seeker give it up and take the
    // other monster.
    far.aimLevel = AimLevel::None;
    RunFrames();
    EXPECT_EQ(seeker->targetUnit, &near);
}

TEST_F(ShotKindsTest, ACurvedShotWeavesRoundWhatIsOnItsLineAndEndsAtItsFirstContact)
{
    // A quarter of a wave takes 16 frames, which is 4 units.
    Monster("OnTheLine", 0, 4);
    // The shot swings to x = -2 at z = 4, crosses its line at z = 8 and reaches x = 2 at z = 12,
    // three quarters of a wave, where this monster stands.
    Monster("OnTheWave", 2, 12);
    // shootThrough is on to show that this kind ends at its first contact all the same, with a
    // piercing count of 1.
    const Shot shot =
        Fire(Kind("SO_Curval", R"("WaveSpeed": [[0, 9.8]], "Amplitude": [[0, 2]], "shootThrough": true)"));
    RunFrames(16);
    EXPECT_THAT(shot->GetTransform().Position(), IsNear({-2, 1, 4}, 0.02f));
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("OnTheWave 1/0/0"));
}

TEST_F(ShotKindsTest, APointShotHitsThroughWallsAndAlwaysComesBack)
{
    // The wall crosses the line to Foe, so a shot that really flew there would stop at z = 5.
    AddWall({0, 1, 5}, {10, 4, 1});
    Unit& foe = Monster("Foe", 0, 80);
    Unit& ally = Monster("Ally", 9, 0, R"("unitType": "Ally", "canBlockFriendAttack": true)");
    Monster("AtTheEnd", 1.5f, 30);
    const auto original = Kind("SO_Point");
    // The ally is spared although it may block friendly attacks. The last launch has no target and
    // strikes the area where it ends: AtTheEnd stands 1.5 units beside the line, within the radius
    // of 2.
    const std::pair<Launch, Names> cases[] = {
        {{.aim = foe}, {"Foe"}}, {{.aim = ally}, {}}, {{.aoeRadius = 2}, {"AtTheEnd"}}};
    for (const auto& [launch, struck] : cases) {
        const Shot shot = Fire(original, launch);
        // Two frames must do for the whole life of the shot, also in the case where it strikes
        // nobody.
        RunFrames(2);
        EXPECT_TRUE(IsParked(shot->Owner()));
        EXPECT_EQ(TakeStruck(), struck);
    }
}

TEST_F(ShotKindsTest, AGrenadeArcsToItsTargetAndExplodesOnceAfterItsFuse)
{
    Bundle("fx", {{"Ring.template.json", "{}"}});
    Unit& target = Monster("Target", 0, 20);
    Monster("Near", 6, 20);
    Monster("Far", 9, 20);
    // At speed 10 the 20 units take 2 seconds. A gravity of 6 and a first vertical speed of 6
    // bring the grenade back to its starting height in that time (2 * 6 / 6 = 2), with its top
    // after 1 second at 6 * 6 / (2 * 6) = 3.
    const auto original = Kind("SO_Throw", R"("speed": 10, "startHeight": 0, "effectRadius": 1, "showWarnObject": true,
                                              "warningPrefab": "@Ring")");
    ObjectPoolManager::New(original, 1);
    const Ref<SO_Throw> grenade = Cast<SO_Throw>(Fire(original, {.aim = target}));
    EXPECT_FLOAT_EQ(grenade->_g, 6);
    // The tolerance covers the 0.1 that gravity takes off in one frame of a sixtieth of a second.
    EXPECT_NEAR(grenade->vertSpeed, 6, 0.11f);
    ASSERT_EQ(Instances("Ring").size(), 1u);
    EXPECT_THAT(Instances("Ring")[0]->Position(), IsNear(player->Position()));
    RunSeconds(1);
    EXPECT_THAT(grenade->GetTransform().Position(), IsNear({0, 3, 10}, 0.2f));

    // It touches the target on its way down, and then lands.
    EXPECT_NEAR(RunOut(), 1.95f, 0.1f);
    // The grenade ends about 2.95 seconds after its launch: 2 seconds of flight and about one of
    // fuse. Target is listed once, so touching it in the air did no damage of its own. Near, 6
    // units from it, is caught by the blast, and Far, at 9, is not.
    EXPECT_THAT(TakeStruck(), ElementsAre("Target", "Near"));
    EXPECT_THAT(Instances("Ring"), IsEmpty());

    // A radius set on the pooled grenade must not reach its next launch, which has to read 6 and
    // not 50.
    grenade->SetEffectRadius(50);
    ASSERT_EQ(Fire(original), grenade);
    EXPECT_EQ(grenade->attInstance->aStats->aoeRadius, 6);
}

TEST_F(ShotKindsTest, AGrenadeKeepsItsHeadingWhileTheGameIsPaused)
{
    const Shot grenade = Fire(Kind("SO_Throw"), {.yaw = 90});
    RunFrames(5);
    const Vector3 heading = grenade->GetTransform().Forward();
    // At a time scale of zero a frame moves the grenade by nothing, so a heading worked out from
    // that step alone would have no direction.
    Engine::Time::SetScale(0);
    RunFrames(2);
    EXPECT_THAT(grenade->GetTransform().Forward(), IsNear(heading));
}

TEST_F(ShotKindsTest, EveryGrenadeExplodesOnceWhateverItsSettings)
{
    Bundle("fx", {{"Fuse.template.json", "{}"}});
    Unit& target = Monster("A", 2, 6);
    // The collider sits 3 units to the side of the unit. The blast radius of 60 reaches it
    // wherever the grenade ends, so a missing hit means a missing explosion.
    target.GetCollider()->SetCenter({3, 1, 0});
    std::size_t armings = 0;
    // The zeros are the awkward inputs: without speed, gravity, height or range an arc has no
    // finite flight time or no shape. maxDuration puts a bound on the grenades that never land.
    for (const std::string fields : {
             R"("gravityType": "StaticGravity")",
             R"("gravityType": "Ignore")", // Never lands.
             R"("gravityType": "StaticGravity", "staticGravity": 0)",
             R"("dontAutoBoomOnGround": true)",
             R"("speed": 0)",
             R"("topHeight": 0, "projectileDestroyDelay": 0.3)",
             R"("maxRange": 0, "minRange": 0)",
         }) {
        const Shot shot = Fire(Kind("SO_Throw", fields + R"(, "maxDuration": 2, "delayExploseTime": 0.2,
                                                "exploseRadius": 60, "groundSpawn": "@Fuse")"),
                               {.aim = target});
        RunOut();
        EXPECT_THAT(TakeStruck(), ElementsAre("A")) << fields;
        // The Fuse objects stay in the scene, so their total must grow by one for each case. A
        // grenade that armed twice would add two.
        EXPECT_EQ(Instances("Fuse").size(), ++armings) << fields;
    }
}

TEST_F(ShotKindsTest, AFieldSharesOneDeliveryAmongAllInsideUntilItsTimeIsUp)
{
    Monster("A", 0.6f, 0);
    Monster("B", -0.6f, 0);
    // The field works for 0.95 seconds and then lingers for its destroy delay of 0.5, which makes
    // the 1.45 below.
    const Shot field = Fire(Kind("SO_Field", R"("maxDuration": 0.95, "projectileDestroyDelay": 0.5)"));
    EXPECT_NEAR(RunOut(), 1.45f, 0.05f);
    // Five is the total for both monsters. If each delivery struck both of them, the count would
    // be even.
    EXPECT_EQ(TakeStruck().size(), 5u);
    EXPECT_TRUE(IsParked(field->Owner()));
}

/// Units need no rigid body, and shots without one still find them, as every unit hears its contacts.
void DropBody(Unit& unit)
{
    // The component goes at once. The callers still run one frame before they fire, so the shot
    // starts when the unit has already been without its body for a frame.
    Engine::DestroyNow(unit.Owner().GetComponent<Engine::RigidBody>());
}

TEST_F(ShotKindsTest, ACurvedShotHitsAUnitWithoutABody)
{
    Monster("OnTheLine", 0, 4);
    DropBody(Monster("OnTheWave", 2, 12));
    RunFrames(1);
    // The wave and the places are those of the test with bodies, and so is the expected result.
    // OnTheLine keeps its body.
    Fire(Kind("SO_Curval", R"("WaveSpeed": [[0, 9.8]], "Amplitude": [[0, 2]], "shootThrough": true)"));
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("OnTheWave 1/0/0"));
}

TEST_F(ShotKindsTest, AFieldHurtsUnitsWithoutABody)
{
    DropBody(Monster("A", 0.6f, 0));
    DropBody(Monster("B", -0.6f, 0));
    RunFrames(1);
    Fire(Kind("SO_Field", R"("maxDuration": 0.95, "projectileDestroyDelay": 0.5)"));
    RunOut();
    EXPECT_EQ(TakeStruck().size(), 5u);
}

TEST_F(ShotKindsTest, ASatelliteBlocksOnlyWhereShotsMeetShotsAndOtherwiseIsLikeAnyCollider)
{
    Unit& enemy = Monster("Enemy", 0, 10);
    // The ball hangs at z = 4, in the path of both sides' shots.
    const Shot ball = Fire(Kind("SO_Satellite", R"("canBlockAttack": true)"), {.from = {0, 1, 4}});
    const Launch hostile{.from = {0, 1, 8}, .yaw = 180, .range = 50, .source = enemy};
    // The two settings have to change together: the flag is the game's own rule, while the layer
    // matrix decides whether physics reports contacts between shots. The last argument means
    // "ignore", hence the negation.
    const auto letShotsMeet = [&](bool meet) {
        control->shootObject = meet;
        Engine::Physics::IgnoreLayerCollision(Kex::GetLayerShootObject(), Kex::GetLayerShootObject(), !meet);
    };

    // It removes an enemy's shot at once, and the player's shot ends on it as on any collider that it meets.
    letShotsMeet(true);
    const Shot blocked = Fire(ShotTemplate(), hostile);
    RunSeconds(0.4f);
    EXPECT_TRUE(IsParked(blocked->Owner()));
    const Shot ended = Fire(ShotTemplate());
    RunSeconds(1);
    EXPECT_TRUE(IsParked(ended->Owner()));
    // A shot whose attacker is gone is not removed by it, but still ends there.
    UnitAI& gone = Monster("Gone", 0, 12);
    const Shot orphan = Fire(ShotTemplate(), {.from = {0, 1, 8}, .yaw = 180, .range = 50, .source = gone});
    // The attacker goes while its shot is in the air. The reference gone must not be used after
    // this line.
    Engine::DestroyNow(gone.Owner());
    RunSeconds(3);
    EXPECT_THAT(TakeStruck(), IsEmpty());
    EXPECT_TRUE(IsParked(orphan->Owner()));

    // Where shots do not meet, both sides' shots fly past it.
    letShotsMeet(false);
    Fire(ShotTemplate(), hostile);
    Fire(ShotTemplate());
    RunSeconds(3);
    EXPECT_THAT(TakeStruck(), ElementsAre("Enemy", "Player"));

    // Put beside the enemy at z = 10, the satellite strikes once in six seconds and stays out, as
    // striking does not end it.
    ball->GetTransform().SetPosition({0, 1, 9.5f});
    RunSeconds(6);
    EXPECT_THAT(TakeStruck(), ElementsAre("Enemy"));
    EXPECT_THAT(ShotsOut(), ElementsAre(ball));
}

// Builds beam originals from two objects: the root holds the beam component, and a child named
// Visual holds what draws it, so that fields can refer to the drawing part by that name.
class BeamTest : public CombatTest {
public:
    /// Without a collider, as beams are made.
    static Ref<Engine::SceneObject> Beam(const std::string& kind, const std::string& fields,
                                         const std::string& child = R"({"type": "LineRenderer"})")
    {
        // The strings are pasted into the JSON as they are. fields follows a comma and so must not
        // be empty, while child may hold several components, separated by commas.
        return Template(R"({"components": [{"type": "Kestrix.)" + kind + "\", " + fields + R"(}],
                            "children": [{"name": "Visual", "components": [)" +
                        child + "]}]}");
    }
    // Connects the beam's line to the child. Here too the added text ends in a comma, so fields
    // needs at least one entry.
    static Ref<Engine::SceneObject> FullBeam(const std::string& fields)
    {
        return Beam("SO_Beam", R"("line": "Visual", )" + fields);
    }
};

TEST_F(BeamTest, AFiniteBeamTicksOnceAndAnInfiniteOneUntilThePlayerMoves)
{
    Unit& target = Monster("A", 0, 6);
    const Ref<SO_Beam> beam = Cast<SO_Beam>(Fire(FullBeam(R"("beamDuration": 0.2)"), {.aim = target}));
    EXPECT_NEAR(RunOut(), 0.19f, 0.03f);
    EXPECT_THAT(TakeStruck(), ElementsAre("A"));
    // Line points are local to the beam. The end lies at 5.5 and not at 6, on the near side of the
    // monster's collider instead of at its centre.
    EXPECT_THAT(beam->line->GetPosition(1), IsNear({0, 0, 5.5f}));

    const auto infinite = FullBeam(R"("infinityBeam": true)");
    const Shot lasting = Fire(infinite);
    // From x = 5 it meets no monster, and infinityBeam does not keep such a beam alive.
    const Shot unconnected = Fire(infinite, {.from = {5, 1, 0}});
    RunSeconds(1);
    EXPECT_EQ(TakeStruck().size(), 5u);
    EXPECT_TRUE(IsParked(unconnected->Owner()));
    // The lasting beam must end within this call, as no frame runs before the check.
    Kex::PlayerStartMove();
    EXPECT_TRUE(IsParked(lasting->Owner()));
}

TEST_F(BeamTest, RedirectFollowsOneTargetAndOnlyAnnouncesAnother)
{
    const Shot beam = Fire(FullBeam(R"("beamDuration": 1)"));
    int changes = 0;
    Kex::onShootTargetChangedE.Add([&](Vector3, Vector3, Ref<Engine::Transform>) { ++changes; });
    // The first call takes the player's transform as the target without raising the event, and the
    // second follows it to new points. The third names another transform: the beam stays at (2, 1,
    // 0) and only the event is raised, so changes ends at 1.
    beam->Redirect({1, 1, 0}, {9, 1, 0}, player->GetTransform());
    beam->Redirect({2, 1, 0}, {9, 1, 0}, player->GetTransform());
    beam->Redirect({3, 1, 0}, {3, 1, 9}, control->GetTransform());
    EXPECT_THAT(beam->GetTransform().Position(), IsNear({2, 1, 0}));
    EXPECT_THAT(beam->GetTransform().Forward(), IsNear(Vector3::Right));
    EXPECT_EQ(changes, 1);
}

TEST_F(BeamTest, APiercingBeamStopsAtItsLimits)
{
    Monster("A", 0, 3);
    Monster("B", 0, 6);
    Monster("C", 0, 9);
    // For a beam the amount is the number of monsters struck: 2 gives A and B but not C. A
    // ShootObject differs, as there an amount of 1 already strikes two.
    const std::string piercing = R"("shootThrough": true, "monsterThroughAmount": 2)";
    Fire(FullBeam(piercing));
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("A 1/0/0", "B 2/0/0"));

    // No piercing of buildings is allowed here, so the wall ends the beam between A and B.
    AddWall({0, 1, 4.5f}, {2, 2, 0.5f});
    Fire(FullBeam(piercing));
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("A 1/0/0"));
}

TEST_F(BeamTest, ALineBeamDrawsItsWallBounces)
{
    // The walls' inner faces are at x = 3 and x = -3. A beam at 45 degrees meets them at z = 3, 9
    // and 15. Two bounces are allowed and the third contact ends it, which makes four points with
    // the start.
    AddWall({3.5f, 1, 20}, {1, 2, 60});
    AddWall({-3.5f, 1, 20}, {1, 2, 60});
    // The tiny hitRadius keeps the contact points on the faces. A thicker beam would touch the
    // walls earlier.
    const Ref<SO_Beam> beam = Cast<SO_Beam>(
        Fire(FullBeam(R"("enableBounceWall": true, "bounceWallCount": 2, "hitRadius": 0.01)"), {.yaw = 45}));
    RunFrames();
    ASSERT_EQ(beam->line->PositionCount(), 4);
    EXPECT_THAT(beam->GetTransform().TransformPoint(beam->line->GetPosition(2)), IsNear({-3, 1, 9}, 0.05f));
    EXPECT_THAT(beam->GetTransform().TransformPoint(beam->line->GetPosition(3)), IsNear({3, 1, 15}, 0.05f));
}

TEST_F(BeamTest, BothBeamTypesChainFromMonsterToMonster)
{
    // The distances fix the order of the chain: A to B is about 4.1 and B to C about 5.4, but A to
    // C is about 8.5, beyond the bounceRange of 8.
    Monster("A", 0, 5);
    Monster("B", 4, 6);
    Monster("C", 6, 11);
    const std::string chain =
        R"("enableBounceMonster": true, "bounceMonsterCount": 2, "bounceRange": 8, "beamDuration": 0.3, )";
    // A duration of 0.3 with a cooldown of 0.2 gives ticks at 0 and 0.2. The second tick runs
    // through the chain again and goes on counting from 3.
    Fire(FullBeam(chain + R"("damageCooldown": 0.2)"));
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("A 0/1/0", "B 0/2/0", "C 0/3/0", "A 0/4/0", "B 0/5/0", "C 0/6/0"));

    // Clears the shared register of bounced monsters, so that the next beam may chain through the
    // same three.
    Kex::PlayerStartMove();
    Fire(FullBeam(chain + R"("damageCooldown": 0.4, "beamType": "Particle")"));
    RunFrames(4);
    // A particle beam uses one shot for each leg of the chain: to A, from A to B and from B to C.
    EXPECT_EQ(ShotsOut().size(), 3u);
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("A 0/1/0", "B 0/2/0", "C 0/3/0"));
}

TEST_F(BeamTest, ChainsEndEvenWhereBouncesRepeatOrAreNotCounted)
{
    Unit& first = Monster("A", 0, 5);
    Monster("B", 4, 6);
    // With repeats allowed, two monsters could hand a beam to and fro without end. The count of 3
    // limits it to the first hit and three bounces, 4 in all.
    const std::string chain = R"("enableBounceMonster": true, "bounceMonsterCount": 3, "bounceRange": 8)";
    Fire(FullBeam(chain + R"(, "enableRepeatedlyBounceMonster": true)"));
    RunOut();
    EXPECT_EQ(TakeStruck().size(), 4u);

    // A monster's beam that a wall turns onto its friends neither hurts nor counts them.
    Kex::PlayerStartMove();
    AddWall({0, 1, -3}, {4, 2, 1});
    Fire(FullBeam(chain + R"(, "enableBounceWall": true, "bounceWallCount": 1)"), {.yaw = 180, .source = first});
    RunOut();
    EXPECT_THAT(TakeStruck(), IsEmpty());
}

TEST_F(BeamTest, ABeamSplitsIntoBeamsAtItsNeighbours)
{
    Monster("A", 0, 5);
    Monster("Left", -4, 4);
    Monster("Right", 5, 4);
    Fire(FullBeam(R"("splitUponHit": true)"));
    RunOut();
    // The 1 at the end marks hits by split beams. The order of the two neighbours is left open.
    EXPECT_THAT(TakeStruck(), ::testing::UnorderedElementsAre("A", "Left 0/0/1", "Right 0/0/1"));
}

TEST_F(BeamTest, ASimpleBeamTicksAndDrawsToWhatItHitsWhileASuperBeamHitsOnce)
{
    Monster("A", 0, 6);
    const Ref<SO_SimpleBeam> beam = Cast<SO_SimpleBeam>(Fire(Beam(
        "SO_SimpleBeam", R"("beamDuration": 0.6)",
        R"({"type": "LineRenderer"}, {"type": "Kestrix.BeamParticleEfxController", "beamScale": 4, "AnimateUV": true, "UVTime": 2})")));
    RunOut();
    // The ticks at 0.2 second steps fit three times into the duration of 0.6.
    EXPECT_THAT(TakeStruck(), ElementsAre("A", "A", "A"));
    Engine::LineRenderer& line = *beam->efxController->lineRenderer;
    EXPECT_THAT(line.GetPosition(1), IsNear({0, 0, 5.5f}));
    // The texture scale follows the drawn length: 5.5 units times a beamScale of 4 is 22, and a
    // tenth of that is 2.2.
    EXPECT_NEAR(line.GetMaterial()->GetTextureScale(Engine::Material::MainTextureId()).x, 2.2f, 0.01f);
    // A UVTime of 2 moves the texture by 2 a second, so 0.6 seconds add 1.2 to the starting
    // offset. The tolerance is about two frames of that movement.
    EXPECT_NEAR(line.GetMaterial()->GetTextureOffset(Engine::Material::MainTextureId()).x,
                beam->efxController->initialBeamOffset + 1.2f, 0.07f);

    Bundle("fx", {{"Spark.template.json", "{}"}});
    Fire(Beam("SO_SuperBeam", R"("beamDuration": 0.6, "hitEffect": "@Spark")"));
    RunOut();
    EXPECT_THAT(TakeStruck(), ElementsAre("A"));
    // The effect still appears at all three ticks, though only one of them does damage.
    EXPECT_EQ(Instances("Spark").size(), 3u);
}

TEST_F(BeamTest, AFlameBurnsItsConeThenDiesOut)
{
    // The places lie close around the edge of the cone: 15 degrees is inside and 25 is not, and
    // 15.3 units is within reach and 16 is not. "In" comes to about x = 2.6, z = 9.7.
    for (const auto& [name, yaw, distance] :
         {std::tuple("In", 15.0f, 10.0f), {"Beside", -25, 10}, {"Beyond", 0, 16}, {"AlsoIn", -5, 15.3f}}) {
        const Vector3 position = Quaternion::Euler(0, yaw, 0) * Vector3::Forward * distance;
        Monster(name, position.x, position.z);
    }
    const Ref<SO_FlameThrower> flame = Cast<SO_FlameThrower>(Fire(Beam(
        "SO_FlameThrower", R"("flameDuration": 0.4, "efxController": "Visual")",
        R"({"type": "ParticleSystem", "playOnEnable": false, "rate": 100}, {"type": "Kestrix.FlameThrowerEfxController"})")));
    RunSeconds(0.5f);
    EXPECT_THAT(TakeStruck(), ElementsAre("In", "AlsoIn", "In", "AlsoIn"));
    const Engine::ParticleSystem& particles = *flame->efxController->PS_Flame;
    EXPECT_FLOAT_EQ(particles.startLifetime.Max(), 4.5f);
    const int lit = particles.ParticleCount();
    EXPECT_GT(lit, 0);
    RunSeconds(0.5f);
    // An equal count shows that emission has stopped, while a lifetime of up to 4.5 seconds keeps
    // the lit particles alive.
    EXPECT_EQ(particles.ParticleCount(), lit);
    // One second has passed already, so the flame is parked after about 2.4 seconds, 2 seconds
    // after its flameDuration of 0.4.
    EXPECT_NEAR(RunOut(), 1.4f, 0.05f);
    EXPECT_THAT(TakeStruck(), IsEmpty());
    EXPECT_TRUE(IsParked(flame->Owner()));
}

TEST_F(BeamTest, AFlameWithoutItsVisualIsRemoved)
{
    Monster("A", 0, 3);
    const Shot flame = Fire(Kind("SO_FlameThrower"));
    RunFrames(3);
    // The shot is destroyed and not parked, so the reference turns false.
    EXPECT_FALSE(flame);
    EXPECT_THAT(TakeLog(Engine::LogKind::Error), ElementsAre("FlameThrowerEfxController is required"));
    EXPECT_THAT(TakeStruck(), IsEmpty());
}

TEST_F(BeamTest, AFadingLineNarrowsToNothing)
{
    const auto lineWith = [](const std::string& fields) {
        return Spawn(R"({"components": [{"type": "LineRenderer"}, {"type": "FadeOutBeam")" + fields + "}]}")
            ->GetComponent<Engine::LineRenderer>();
    };
    // With no time to fade, the width has to be zero straight after the spawn, before a frame has
    // run.
    EXPECT_EQ(lineWith(R"(, "fadeDuration": 0)")->startWidth, 0);
    const Ref<Engine::LineRenderer> line = lineWith("");
    RunSeconds(0.25f);
    EXPECT_NEAR(line->endWidth, 0.25f, 0.02f);
    RunSeconds(0.3f);
    EXPECT_EQ(line->endWidth, 0);
}

} // namespace
} // namespace Testing
