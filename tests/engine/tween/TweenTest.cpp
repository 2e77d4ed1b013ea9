/*
 * Plays tweens on a scene object frame by frame and compares positions, callbacks and object
 * lifetimes with values worked out by hand. The expectations rest on 60 frames making one second,
 * so RunFrames(15) is a quarter of a one-second tween. Linear easing is set wherever a value
 * midway is compared, because progress then equals elapsed time. The tests go from the easing
 * functions through plain tweens to paths and the animation component, which is driven from C++
 * and then from Lua.
 */
#include "engine/tween/PathTween.h"
#include "engine/tween/TweenAnimation.h"
#include "tests/support/EngineTest.h"

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::IsNear;

namespace {

class TweenTest : public Testing::EngineTest {
protected:
    Ref<Transform> transform = SceneObject::Create()->GetTransform();
};

TEST(EaseTest, FollowsTheStandardEquations)
{
    // An unset or unknown ease falls back to a curve that gives 1 - 0.5^2 = 0.75 at half time.
    // Others can be checked the same way: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and InExpo at
    // 0.5 is 2^-5 = 0.03125.
    const std::tuple<Ease, float, float> cases[] = {{Ease::Unset, 0.5f, 0.75f},
                                                    {Ease(37), 0.5f, 0.75f},
                                                    {Ease(-4), 0.5f, 0.75f},
                                                    {Ease::InSine, 0.5f, 0.29289f},
                                                    {Ease::InOutCubic, 0.25f, 0.0625f},
                                                    {Ease::OutQuint, 0.5f, 0.96875f},
                                                    {Ease::InExpo, 0.5f, 0.03125f},
                                                    {Ease::OutCirc, 0.5f, 0.86603f},
                                                    {Ease::OutElastic, 0.15f, 1.35355f},
                                                    {Ease::InOutElastic, 0.4f, -0.11746f},
                                                    {Ease::InBack, 0.5f, -0.08770f},
                                                    {Ease::InOutBack, 0.25f, -0.09968f},
                                                    {Ease::OutBounce, 0.5f, 0.76563f},
                                                    {Ease::Flash, 0.5f, 0.5f}};
    for (const auto& [ease, time, progress] : cases)
        EXPECT_NEAR(EaseProgress(ease, time), progress, 1e-4f) << static_cast<int>(ease);
    // Samples just inside the ends, where a formula can't hide behind a special case for exactly 0
    // or 1. The tolerance allows for steep curves: OutCirc is already at about 0.0014 after 1e-6.
    for (int code = 0; code <= 37; ++code) {
        EXPECT_NEAR(EaseProgress(Ease(code), 1e-6f), 0, 5e-3f) << code;
        EXPECT_NEAR(EaseProgress(Ease(code), 1 - 1e-6f), 1, 5e-3f) << code;
    }
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndLandsExactly)
{
    int completions = 0;
    const Ref<Tween> tween = Tween::Move(*transform, {0.3f, 0, 0}, 1)->SetEase(Ease::Linear).SetDelay(0.5f);
    // Adds 100 if the tween still claims to be playing during its own completion, so the expected
    // 1 checks both the state and the number of calls.
    tween->OnComplete([&] { completions += tween->IsPlaying() ? 100 : 1; });
    RunFrames(10);
    EXPECT_TRUE(tween->IsPlaying());
    // Moved during the delay, so the tween must start from here. After 60 frames it is half a
    // second into its run, midway between 100.3 and 0.3. The end is compared exactly, without
    // rounding left over from interpolation.
    transform->SetPosition({100.3f, 0, 0});
    RunFrames(50);
    EXPECT_NEAR(transform->Position().x, 50.3f, 1e-2f);
    RunFrames(40);
    EXPECT_EQ(transform->Position().x, 0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, LoopsRestartReturnOrCarryOn)
{
    // 75 frames are 1.25 loops and 150 are 2.5. Incremental with two loops stops at 20, while -1
    // goes on for ever and shows 25. Zero loops with an unknown type behaves as a single run.
    const std::tuple<LoopType, int, float, float> cases[] = {{LoopType::Restart, 2, 2.5f, 10},
                                                             {LoopType::Yoyo, 2, 7.5f, 0},
                                                             {LoopType::Incremental, 2, 12.5f, 20},
                                                             {LoopType::Incremental, -1, 12.5f, 25},
                                                             {LoopType(9), 0, 10, 10}};
    for (const auto& [type, loops, during, after] : cases) {
        float value = 0;
        const Ref<Tween> tween = Tween::Number(*transform, 0, 10, 1, [&](float shown) { value = shown; });
        tween->SetEase(Ease::Linear).SetLoops(loops, type);
        RunFrames(75);
        EXPECT_NEAR(value, during, 1e-3f);
        RunFrames(75);
        EXPECT_NEAR(value, after, 1e-3f);
        // The endless tween is still running and writes to value, which ends with this iteration.
        tween->Kill();
    }
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens)
{
    std::string order;
    Ref<Tween> second;
    // A duration of 0 completes in the next frame. The callback kills second before its turn in
    // that same frame, and the tween it creates, whose duration is not a number, completes one
    // frame later, not at once.
    Tween::Scale(*transform, {}, 0)->OnComplete([&] {
        order += "first ";
        second->Kill();
        Tween::Scale(*transform, Vector3::One, NAN)->OnComplete([&] { order += "third"; });
    });
    second = Tween::Scale(*transform, {}, 0)->OnComplete([&] { order += "second "; });
    RunFrames();
    EXPECT_EQ(order, "first ");
    RunFrames();
    EXPECT_EQ(order, "first third");
}

TEST_F(TweenTest, DiesSilentlyWithItsTargetAndIsFreedWhenPausedAndForgotten)
{
    // Lets the frame settle first, so that only the forgotten tween could change the count of live
    // objects.
    RunFrames();
    const std::size_t objects = Object::LiveCount();
    Tween::Move(*transform, Vector3::One, 1)->Pause();
    RunFrames(2);
    EXPECT_EQ(Object::LiveCount(), objects);

    const Ref<Tween> tween = Tween::Move(*transform, Vector3::One, 0.1f)->OnComplete([] { ADD_FAILURE(); });
    // Destroys the target from inside the tween's own update, after which the tween must end
    // without reporting completion.
    tween->OnUpdate([&] { DestroyNow(transform->Owner()); });
    RunFrames(10);
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, PathRunsAtConstantSpeedFacingForwardsAndReportsItsPoints)
{
    std::vector<int> reached;
    // The path is 1 + 3 = 4 units long in one second. After 6 frames it has covered 0.4 units
    // along x and reported nothing, as the start is not a way point. After 30 frames it has
    // covered 2 units, which is one past the corner.
    const std::vector<Vector3> points{{1, 0, 0}, {1, 0, -3}};
    New<PathTween>(*transform, points, 1, PathOptions{.orientation = PathOrientation::ToPath})
        ->OnWayPoint([&](int index) { reached.push_back(index); })
        .SetEase(Ease::Linear);
    RunFrames(6);
    EXPECT_THAT(transform->Forward(), IsNear(Vector3::Right));
    EXPECT_THAT(reached, IsEmpty());
    RunFrames(24);
    EXPECT_THAT(transform->Position(), IsNear({1, 0, -1}));
    RunFrames(30);
    EXPECT_THAT(transform->Position(), IsNear({1, 0, -3}, 0));
    EXPECT_THAT(transform->Forward(), IsNear(Vector3::Back));
    EXPECT_THAT(reached, ElementsAre(0, 1));
}

TEST_F(TweenTest, CurvedLocalPathPassesThroughItsPoints)
{
    // Keeps the local pose, so the path starts at the parent's origin and local x = -1 is world x
    // = 99.
    transform->SetParent(Spawn(R"({"position": [100, 0, 0]})")->GetTransform(), Keep::LocalPose);
    const std::vector<Vector3> points{{-1, 1, 0}, {-2, 0, 0}};
    const PathOptions options{Space::Self, PathType::CatmullRom, PathMode::Sidescroller2D, 20, PathOrientation::ToPath};
    New<PathTween>(*transform, points, 1, options)->SetEase(Ease::Linear);
    RunFrames(15);
    // The straight line to the first point is y = -x; lying above it shows that the path is
    // curved.
    EXPECT_GT(transform->LocalPosition().y, -transform->LocalPosition().x + 0.05f);
    RunFrames(15);
    EXPECT_THAT(transform->Position(), IsNear({99, 1, 0}));
    // In side view the right axis follows the movement, here to the left, while up stays up and
    // the object isn't turned upside down.
    EXPECT_THAT(transform->Right(), IsNear(Vector3::Left, 0.05f));
    EXPECT_THAT(transform->Up(), IsNear(Vector3::Up, 0.05f));
}

TEST_F(TweenTest, AnimationComponentPlaysFromItsTemplateAndRewinds)
{
    const auto animation = Spawn(R"({"rotation": [0, 10, 0], "components": [
        {"type": "TweenAnimation", "property": "rotation", "to": [0, 370, 0], "ease": "Linear"}]})")
                               ->GetComponent<TweenAnimation>();
    // A quarter of the way from 10 to 370 degrees is 100. Recreating the tween puts the rotation
    // back to 10 and leaves it there until Play is called.
    RunFrames(15);
    EXPECT_NEAR(animation->GetTransform().EulerAngles().y, 100, 1e-2f);
    animation->RecreateTween();
    RunFrames(15);
    EXPECT_NEAR(animation->GetTransform().EulerAngles().y, 10, 1e-2f);

    Lua().Globals().Set("animation", animation);
    Lua().DoString("animation.onComplete = function(a) done = a end; animation:Play(); tween = animation.tween");
    RunFrames(60);
    EXPECT_TRUE(Lua().Evaluate<bool>("return done == animation and not tween:IsPlaying()"));
}

} // namespace
