/*
 * Sets agents walking over a navigation surface made from real colliders and checks where they may
 * stand, which way they go and where they halt. The fixture provides a floor, a block and a
 * surface; a test adds agents, runs frames, 60 to a second of game time, and reads positions back
 * from the transforms. The mesh first answers after a frame has run, so colliders that a test adds
 * before its first frame still shape it.
 */
#include "engine/navigation/Navigation.h"

#include "engine/graphics/Mesh.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/Colliders.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;
using namespace Testing;

/// A floor with a block on it, from x = -5 to 5 and z = -2 to 2.
class NavigationTest : public EngineTest {
protected:
    static Ref<NavigationAgent> AddAgent(Vector3 position)
    {
        const auto agent = AddCollider<CapsuleCollider>(position)->Owner().AddComponent<NavigationAgent>();
        // The waits in the tests rest on this speed: 420 frames are 7 s, enough for 35 units.
        agent->speed = 5;
        agent->angularSpeed = 720;
        return agent;
    }
    static Vector3 PositionOf(const Ref<NavigationAgent>& agent) { return agent->GetTransform().Position(); }

    const Ref<Collider> floor = AddFloor();
    const Ref<Collider> block = AddCollider<BoxCollider>({0, 1.5f, 0}, {10, 3, 4});
    const Ref<NavigationSurface> surface = Make<NavigationSurface>();
};

TEST_F(NavigationTest, SamplingFindsTheGroundOutsideStaticSolids)
{
    // Neither a trigger nor a kinematic body counts as a static solid, so the ground under these
    // two boxes must stay walkable.
    AddCollider<BoxCollider>({10, 1, 0}, {4, 2, 4})->SetIsTrigger(true);
    AddCollider<BoxCollider>({-10, 1, 0}, {4, 2, 4})->Owner().AddComponent<RigidBody>()->SetIsKinematic(true);
    AddCollider<BoxCollider>({0, 1, 10}, {6, 2, 0.01f});
    AddCollider<MeshCollider>({30, 1, 0})->SetSharedMesh(Mesh::BuiltIn("Plane"));
    EXPECT_FALSE(Navigation::SamplePosition({10, 0, 0}, 1));
    RunFrames();

    for (const Vector3 free : {Vector3{10, 0, 0}, {-10, 0, 0}, {30, 1, 0}})
        EXPECT_THAT(Navigation::SamplePosition(free + Vector3::Up / 2, 1), testing::Optional(IsNear(free, 0.005f)));
    // The block's face is at z = 2 and the answer lies 0.3 to 0.9 beyond it, as the mesh keeps a
    // margin from solids.
    EXPECT_THAT(Navigation::SamplePosition({0, 0, 2}, 1), testing::Optional(IsNear({0, 0, 2.6f}, 0.3f)));
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 0}, 1));
    // The wall is only 0.01 thick, yet the margin on both its sides leaves nothing within 0.3.
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 10}, 0.3f));
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 25}, 1));
    for (const float far : {25.0f, 1e9f})
        EXPECT_TRUE(Navigation::SamplePosition({0, 0, far}, Math::Infinity));
    EXPECT_FALSE(Navigation::SamplePosition({NAN, 0, 0}, 1));

    DestroyNow(surface);
    EXPECT_FALSE(Navigation::SamplePosition({10, 0, 0}, 1));
}

TEST_F(NavigationTest, AnAgentGoesRoundAnObstacleAndStopsShort)
{
    const auto agent = AddAgent({1, 0, -6});
    agent->stoppingDistance = 2;
    agent->SetDestination({0, 0, 8});
    RunFrames(3);
    // The straight line is about 14 long. Even a path that cuts the block's bare corners takes 5.7
    // + 4 + 7.8 = 17.5, so the distance must be measured along the path.
    EXPECT_GT(agent->RemainingDistance(), 17);
    for (int frame = 0; frame < 420; ++frame) {
        RunFrames();
        ASSERT_GT(Vector3::Distance(block->ClosestPoint(PositionOf(agent)), PositionOf(agent)), 0.2f);
    }
    EXPECT_NEAR(Vector3::Distance(PositionOf(agent), {0, 0, 8}), 1.9f, 0.15f);
    EXPECT_LE(agent->RemainingDistance(), 2);
    EXPECT_THAT(agent->Velocity(), IsNear({}));
    EXPECT_THAT(agent->GetTransform().Forward(), IsNear((Vector3{0, 0, 8} - PositionOf(agent)).Normalized(), 0.2f));
}

TEST_F(NavigationTest, StoppingKeepsThePathAndDisablingTeleports)
{
    const auto agent = AddAgent({-10, 0, -10});
    agent->SetDestination({10, 0, -10});
    RunSeconds(1);
    // Zero speed alone sets no new goal, so the walk can resume later without another
    // SetDestination.
    agent->speed = 0;
    agent->SetVelocity({});
    const Vector3 halted = PositionOf(agent);
    RunSeconds(1);
    EXPECT_THAT(PositionOf(agent), IsNear(halted));

    // A move made from outside must be kept, not undone by the agent's own idea of where it is.
    agent->GetTransform().Translate({0, 0, 1}, Space::World);
    RunFrames();
    EXPECT_THAT(PositionOf(agent), IsNear(halted + Vector3::Forward));
    agent->speed = 5;
    RunSeconds(6);
    EXPECT_THAT(PositionOf(agent), IsNear({10, 0, -10}, 0.1f));

    // The jump lands beyond the block. Staying there for a second shows that disabling also
    // dropped the old destination.
    agent->SetEnabled(false);
    agent->GetTransform().SetPosition({0, 0, 10});
    agent->SetEnabled(true);
    RunSeconds(1);
    EXPECT_THAT(PositionOf(agent), IsNear({0, 0, 10}, 0.01f));
}

TEST_F(NavigationTest, AnAgentFollowsAMovingGoalAndNearsOneOutOfReach)
{
    const auto agent = AddAgent({0, 0, -12});
    Vector3 goal;
    // 480 frames are 8 s for a circle 32.7 long, so the goal moves at 4.1, a little slower than
    // the agent. Near the corners it lies inside the block: at z = 2 its x is 4.8, less than 5.
    for (float angle = 0; angle < 360; angle += 0.75f) {
        goal = Quaternion::Euler(0, angle, 0) * Vector3{0, 0, -5.2f}; // It grazes the block.
        agent->SetDestination(goal);
        RunFrames();
    }
    RunSeconds(3);
    EXPECT_THAT(PositionOf(agent), IsNear(goal, 0.1f));
    // The floor ends long before this goal, so the agent must settle near the edge instead of
    // giving up.
    agent->SetDestination({0, 0, -500});
    RunSeconds(6);
    EXPECT_THAT(PositionOf(agent), IsNear({0, 0, -19.3f}, 0.4f));
}

TEST_F(NavigationTest, AgentsPassEachOtherAndTheCrowdGrows)
{
    const auto left = AddAgent({-8, 0, -10}), right = AddAgent({8, 0, -10});
    left->SetDestination(PositionOf(right));
    right->SetDestination(PositionOf(left));
    RunFrames(5);
    std::vector<Ref<NavigationAgent>> others;
    // Five rows of 14, two units apart, join behind the block while the first two agents are
    // already walking, and must not disturb their paths.
    for (int i = 0; i < 70; ++i)
        others.push_back(AddAgent({static_cast<float>(i % 14 * 2 - 14), 0, static_cast<float>(i / 14 * 2 + 6)}));
    for (int frame = 0; frame < 400; ++frame) {
        RunFrames();
        ASSERT_GT(Vector3::Distance(PositionOf(left), PositionOf(right)), 0.85f);
    }
    EXPECT_THAT(PositionOf(left), IsNear({8, 0, -10}, 0.2f));
    EXPECT_TRUE(others.back()->IsOnMesh());
}

TEST_F(NavigationTest, WildSettingsAndAnEmptyLevelDoNoHarm)
{
    // Both stand on one spot, so the distance between them is zero, and bad numbers in one could
    // easily spread to the other.
    const auto agent = AddAgent({10, 0, 10}), neighbour = AddAgent({10, 0, 10});
    for (const float wild : {NAN, INFINITY, -1.0f, 0.0f, 3e38f}) {
        agent->speed = agent->acceleration = agent->radius = agent->angularSpeed = agent->stoppingDistance = wild;
        agent->SetDestination(Vector3::One * wild);
        agent->SetVelocity(Vector3::One * wild);
        RunFrames(3);
        EXPECT_TRUE(PositionOf(neighbour).IsFinite());
    }
    // An empty mask takes in no layer, so this bake finds no ground.
    surface->layerMask = 0;
    surface->Bake();
    RunFrames();
    EXPECT_TRUE(Logged("nothing to walk on"));
    EXPECT_FALSE(agent->IsOnMesh());
}

} // namespace
