/*
 * Builds small scenes, lets engine frames run and compares where paths, drivers, movers and
 * turning parts end up with positions worked out by hand. The path tests share one fixture object,
 * which each test fills with waypoints and then queries directly or hands to a driver. The vector
 * tests at the end need no engine and check plain intersection arithmetic.
 */
#include "battle/core/movement/Movement.h"

#include "battle/core/movement/HeadingHelper.h"
#include "battle/core/movement/KexPath.h"
#include "battle/core/movement/MovementDriver.h"
#include "battle/core/movement/MovementPath.h"
#include "battle/core/support/KexUtility.h"
#include "battle/core/support/VectorUtilities.h"
#include "battle/core/units/UnitPartRotate.h"
#include "engine/core/DebugLines.h"
#include "engine/physics/Collider.h"
#include "tests/support/BattleTest.h"

namespace {

using namespace Kestrix;
using Testing::IsNear;

class MovementPathTest : public Testing::EngineTest {
public:
    const Ref<MovementPath> path = Make<MovementPath>();
};
using AxisMovementTest = Testing::BattleTest;
using KexUtilityTest = Testing::EngineTest;

TEST_F(MovementPathTest, PassesSmoothlyThroughEveryWaypointOpenOrLooped)
{
    // The path is raised and turned so that an answer given in local space cannot pass.
    path->GetTransform().SetPositionAndRotation({0, 3, 0}, Quaternion::Euler(0, 90, 0));
    path->m_Waypoints = {{{0, 0, 0}}, {{10, 0, 0}, 90}, {{10, 2, 10}}, {{0, 0, 10}}, {{-4, 0, 5}}};
    for (const bool looped : {false, true}) {
        path->m_Looped = looped;
        for (int i = 0; i < 5; ++i) {
            const float pos = static_cast<float>(i);
            EXPECT_THAT(path->EvaluatePosition(pos),
                        IsNear(path->GetTransform().TransformPoint(path->m_Waypoints[i].position)));
            // At position 0 the looped path compares its closing segment with its first one, so
            // the join must be smooth too.
            EXPECT_THAT(path->EvaluateTangent(pos - 0.001f), IsNear(path->EvaluateTangent(pos + 0.001f), 0.1f)) << i;
            if (i == 0 || i == 4)
                continue;
            // Equal changes of tangent on both sides mean that the curvature is continuous, not
            // just the direction. The end points 0 and 4 are exempt.
            const Vector3 bendBefore = path->EvaluateTangent(pos) - path->EvaluateTangent(pos - 0.01f);
            EXPECT_THAT(path->EvaluateTangent(pos + 0.01f) - path->EvaluateTangent(pos), IsNear(bendBefore, 0.01f));
        }
    }
    // Waypoint 1 has a roll of 90, which turns the right-hand axis upwards while forward still
    // follows the tangent.
    const Quaternion rolled = path->EvaluateOrientation(1);
    EXPECT_THAT(rolled * Vector3::Forward, IsNear(path->EvaluateTangent(1).Normalized()));
    EXPECT_GT((rolled * Vector3::Right).y, 0.9f);
}

TEST_F(MovementPathTest, PositionsClampOrWrapAndShortPathsArePoints)
{
    // Without waypoints the path is its transform's own position; with one, it is that point moved
    // by the transform, here (1, 0, 0) + (0, 0, 2).
    path->GetTransform().SetPosition({1, 0, 0});
    EXPECT_THAT(path->EvaluatePosition(3), IsNear({1, 0, 0}));
    path->m_Waypoints = {{{0, 0, 2}}};
    EXPECT_THAT(path->EvaluatePosition(3), IsNear({1, 0, 2}));
    EXPECT_EQ(path->PathLength(), 0);

    path->m_Waypoints.Add({{0, 0, 12}});
    // An open path of two waypoints ends at position 1, so 1.5 clamps to z 12, while NaN counts as
    // position 0.
    EXPECT_THAT(path->EvaluatePosition(1.5f), IsNear({1, 0, 12}));
    EXPECT_THAT(path->EvaluatePosition(NAN), IsNear({1, 0, 2}));
    EXPECT_NEAR(path->PathLength(), 10, 1e-3f);
    // The table is indexed by steps of distance: entry 5 lies a quarter of the way along this 10
    // unit segment.
    EXPECT_NEAR(path->DistanceToPos()[5], 0.25f, 1e-3f);

    path->m_Looped = true;
    // A loop of two waypoints has a period of 2: 2.5 - 2 = 0.5 and -0.5 + 2 = 1.5. Infinity has no
    // remainder and becomes 0.
    for (const auto& [pos, standard] : {std::pair{2.5f, 0.5f}, {-0.5f, 1.5f}, {INFINITY, 0}})
        EXPECT_EQ(path->StandardizePos(pos), standard);
    // In single precision -1e-9 + 2 rounds to 2, which is the period itself and has to come back
    // to waypoint 0.
    EXPECT_THAT(path->EvaluatePosition(-1e-9f), IsNear({1, 0, 2}));

    // The length was already worked out above, so this also shows that a new resolution is not
    // answered from the old result.
    path->m_Resolution = std::numeric_limits<int>::max();
    EXPECT_THROW(path->PathLength(), std::out_of_range);
}

TEST_F(MovementPathTest, ADriverAcceleratesHurriesOnFastSegmentsAndStopsAtTheEnd)
{
    const Ref<MovementDriver> driver = Make<MovementDriver>();
    EXPECT_EQ(driver->progress(), 0);
    driver->path = path;
    // A driver has to get through a frame on a path that has no waypoints yet.
    RunFrames();
    path->m_Waypoints = {{{0, 0, 0}}, {{0, 0, 2}, 0, 1}, {{0, 0, 4}}};
    // Gaining 1 unit per second each second gives speed 2 and distance 2 after 2 s. The next
    // segment is the fast one: about 1 unit in 0.25 s, twice what CurrentSpeed says.
    RunSeconds(2);
    EXPECT_FLOAT_EQ(driver->CurrentSpeed(), 2);
    EXPECT_NEAR(driver->GetTransform().Position().z, 2, 0.15f);
    RunSeconds(0.25f);
    EXPECT_NEAR(driver->GetTransform().Position().z, 3, 0.15f);

    path->m_Looped = true;
    RunSeconds(5);
    // Progress stays at 1 even though the path has become a loop in the meantime.
    EXPECT_EQ(driver->progress(), 1);
}

TEST_F(AxisMovementTest, SwingsLoopsOrVanishesAtItsLimit)
{
    const auto mover = [](const std::string& kind) {
        return R"({"type": "Kestrix.Movement", "limit": 5, "moveAxis": "z_axis", "movementType": ")" + kind + R"("})";
    };
    const Ref<Engine::SceneObject> swinging = Spawn(R"({"components": [)" + mover("PingPoing") + "]}");
    const Ref<Engine::SceneObject> looping = Spawn(R"({"components": [)" + mover("Loop") + "]}");
    const Ref<UnitAI> unit = AddMonster({}, R"("hitStunConfigs": [[-1, "Normal", 2, "Pause"]])", mover("OneShot"));
    unit->ApplyAttack(*Attack(1));
    RunSeconds(2.5f);
    // At 5 units per second 12.5 units are covered in 2.5 s. The swinging one turns at 5 and comes
    // back 7.5 to -2.5; the looping one starts again from 0 twice and is at 2.5. The unit was
    // stunned for 2 s, so it has moved for 0.5 s.
    EXPECT_NEAR(swinging->GetTransform().Position().z, -2.5f, 0.3f);
    EXPECT_NEAR(looping->GetTransform().Position().z, 2.5f, 0.3f);
    EXPECT_NEAR(unit->Position().z, 2.5f, 0.3f);
    // The unit has now moved for 1.2 s, or 6 units, which is past its limit of 5.
    RunSeconds(0.7f);
    EXPECT_FALSE(unit);
}

TEST_F(AxisMovementTest, AHeadingTurnsByTheFrame)
{
    const Ref<HeadingHelper> helper = Make<HeadingHelper>();
    helper->parent = helper->target = Engine::SceneObject::Create()->GetTransform();
    // From here the target lies below and behind; LockY drops the height, which leaves a level
    // heading straight back.
    helper->parentOffset = {0, 4, 3};
    helper->LockY = true;
    RunFrames(5);
    // The half turn goes by 30 degrees a frame: 150 are done after five frames and the sixth
    // finishes it.
    EXPECT_NEAR(Vector3::Angle(helper->GetTransform().Forward(), Vector3::Back), 30, 0.1f);
    RunFrames();
    EXPECT_THAT(helper->GetTransform().Forward(), IsNear(Vector3::Back));
}

TEST_F(AxisMovementTest, APartSpinsUnlessItsUnitIsStunned)
{
    UnitAI& unit = AddMonster({}, R"("hitStunConfigs": [[-1, "Normal", 1, "Pause"]])");
    // The arm puts a level between the rotor and the unit, so the unit must be found further up
    // than the direct parent.
    const Ref<Engine::SceneObject> arm = Engine::SceneObject::Create("Arm", unit.GetTransform());
    const auto part = Engine::SceneObject::Create("Rotor", arm->GetTransform())->AddComponent<UnitPartRotate>();
    const Ref<UnitPartRotate> loose = Make<UnitPartRotate>();
    unit.ApplyAttack(*Attack(1));
    RunSeconds(1.5f);
    // At 90 degrees per second, 1.5 s less the 1 s stun gives 45. The loose part has no unit to
    // wait for and reaches 135.
    EXPECT_NEAR(part->GetTransform().EulerAngles().y, 45, 4);
    EXPECT_NEAR(loose->GetTransform().EulerAngles().y, 135, 4);
}

TEST_F(MovementPathTest, AWaypointLineSkipsItsGaps)
{
    const Ref<Engine::Transform> point = path->GetTransform();
    // Of the four neighbouring pairs, the two that include the null entry draw nothing.
    Make<KexPath>()->waypointList = {point, point, nullptr, point, point};
    Engine::DebugLines::SetEnabled(true);
    RunFrames();
    EXPECT_EQ(std::ranges::count(Engine::DebugLines::Current(), Color::Blue, &Engine::DebugLines::Line::color), 2);
}

TEST_F(KexUtilityTest, OnlyTheRootKeepsItsCollider)
{
    // One collider sits two levels down beneath a child that has none, so the search may not stop
    // at an empty level.
    const Ref<Engine::SceneObject> root = Spawn(R"({"components": [{"type": "BoxCollider"}], "children": [
        {"children": [{"components": [{"type": "BoxCollider"}]}]}, {"components": [{"type": "SphereCollider"}]}]})");
    KexUtility::DestroyColliderRecursively(root->GetTransform());
    RunFrames();
    EXPECT_THAT(root->GetComponentsInChildren<Engine::Collider>(), testing::SizeIs(1));
    EXPECT_TRUE(root->GetComponent<Engine::Collider>());
}

TEST(VectorUtilitiesTest, NoCrossingOfAScreenEdgeIsMissed)
{
    const Vector2 center{540, 960};
    const Vector2 corners[] = {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}};
    Vector2 point;
    ASSERT_TRUE(VectorUtilities::TryGetPointOfIntersection2D(center, {1511.2f, 960}, corners[1], corners[2], point));
    EXPECT_EQ(point, (Vector2{1080, 960}));

    // The radius of 1234.5 exceeds the half diagonal of about 1101.5, so each ray ends off screen
    // and has to cross an edge. Rays close to a corner are the hard ones, since rounding could let
    // them slip between two edges.
    for (float angle = 0; angle < 6.28f; angle += 0.0013f) {
        const Vector2 outside = center + Vector2{std::cos(angle), std::sin(angle)} * 1234.5f;
        bool crossed = false;
        for (int edge = 0; edge < 4; ++edge)
            crossed |= VectorUtilities::TryGetPointOfIntersection2D(center, outside, corners[edge],
                                                                    corners[(edge + 1) % 4], point);
        ASSERT_TRUE(crossed) << angle;
    }
}

TEST(VectorUtilitiesTest, EndPointsCountOnlyInThePlane)
{
    // The point starts as something other than zero to show that a failed call resets it. The two
    // segments are parallel.
    Vector2 point{1, 1};
    EXPECT_FALSE(VectorUtilities::TryGetPointOfIntersection2D({0, 0}, {2, 2}, {1, 0}, {3, 2}, point));
    EXPECT_EQ(point, Vector2::Zero);
    EXPECT_TRUE(VectorUtilities::TryGetPointOfIntersection2D({0, 0}, {2, 2}, {2, 2}, {3, 0}, point));

    Vector3 crossing;
    EXPECT_TRUE(VectorUtilities::TryGetPointOfIntersection3D({0, 0, 0}, {4, 0, 4}, {0, 0, 2}, {4, 0, 2}, crossing));
    EXPECT_THAT(crossing, IsNear({2, 0, 2}));
    // In space a shared end point is no crossing, unlike the shared (2, 2) in the plane above.
    EXPECT_FALSE(VectorUtilities::TryGetPointOfIntersection3D({0, 0, 0}, {2, 0, 2}, {2, 0, 2}, {3, 0, 0}, crossing));
}

} // namespace
