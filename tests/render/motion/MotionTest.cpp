/*
 * Steps the motion components through frames of known length and compares positions with values
 * worked out by hand. The moving components are spawned from JSON or made bare, started by a call
 * or by `playOnEnable`, and then read through their local position; the line test reads the points
 * of a LineRenderer instead. Several tests pass a zero duration, speed or rate, which has its own
 * meaning in each component. The last one checks that runs survive the loss of what they move.
 */
#include "engine/graphics/LineRenderer.h"
#include "foundation/pools/FXManager.h"
#include "render/motion/AdvLineDrawer.h"
#include "render/motion/BezierCurveMove.h"
#include "render/motion/BezierMove.h"
#include "render/motion/Elastic.h"
#include "render/motion/GeoBezierLine.h"
#include "render/motion/ObjMove.h"
#include "render/motion/Shake.h"
#include "tests/support/Resources.h"

using Testing::IsNear;
namespace Time = Engine::Time;

namespace {

/// Frames of an eighth of a second, whose sums are exact.
class MotionTest : public Testing::EngineTest {
protected:
    MotionTest()
    {
        Time::SetFixedFrameTime(0.125f);
        RunFrames();
    }

    static Vector3 Place(const Ref<Engine::Component>& mover) { return mover->GetTransform().LocalPosition(); }

    // The two middle points are offsets from the ends beside them, not positions: the curve runs
    // from (0, 0, 0) through the handles (0, 4, 0) and (8, 4, 0) to (8, 0, 0). Halfway it is
    // therefore at (4, 3, 0).
    const std::vector<Vector3> arch{{0, 0, 0}, {0, 4, 0}, {0, 4, 0}, {8, 0, 0}};
};

TEST_F(MotionTest, TimedMoveKeepsItsDepthAndHoldsWhilePaused)
{
    const auto mover = Make<ObjMove>();
    mover->GetTransform().SetPosition({0, 0, 7});
    mover->MoveByTime({8, 0, 0}, 1);
    // MoveByTime takes its first step inside the call: an eighth of 8 is 1 before any frame has
    // run. The depth stays at the mover's own 7, and `toPos` is rewritten to match.
    EXPECT_THAT(Place(mover), IsNear({1, 0, 7}));
    mover->Pause();
    RunFrames(20);
    mover->Resume();
    RunFrames(2);
    EXPECT_THAT(Place(mover), IsNear({3, 0, 7}));
    RunFrames(6);
    EXPECT_THAT(mover->toPos, IsNear({8, 0, 7}));

    // A speed of zero goes nowhere, whereas a duration of zero lands on the target with the next
    // frame.
    mover->MoveBySpeed({0, 0, 7}, 0);
    RunFrames(5);
    EXPECT_THAT(Place(mover), IsNear({8, 0, 7}));
    mover->MoveByTime({1, 1, 1}, 0);
    RunFrames();
    EXPECT_THAT(Place(mover), IsNear({1, 1, 7}));
}

TEST_F(MotionTest, FreeMoveGoesByFramesAndADisabledComponentForgetsIt)
{
    const auto mover = Spawn(R"({"components": [{"type": "ObjMove", "mode": "LOCAL", "toPos": [0, 0, 5],
        "currSpeed": 2, "costDuration": 1, "playOnEnable": true}]})")
                           ->GetComponent<ObjMove>();
    mover->SetEnabled(false);
    mover->Stop();
    RunFrames(20);
    // Two units a frame for the eight frames of one second make 16, well past the 5 in `toPos`,
    // which is not where the move stops. Disabling the component and calling Stop do not end it.
    EXPECT_THAT(Place(mover), IsNear({0, 0, 16}));
}

TEST_F(MotionTest, BezierMoveStartsOnceAndLandsOnItsEnd)
{
    // Lerp on the curve itself extrapolates. With handles relative to their ends, the end point
    // weighs t³ + 3(1 − t)t², which is 8 − 12 = −4 at t = 2.
    EXPECT_THAT(Bezier({}, {}, {}, Vector3::Right).Lerp(2), IsNear({-4, 0, 0}));

    const auto mover = Make<BezierMove>();
    mover->point = arch;
    mover->duration = 1;
    mover->playOnEnable = true;
    RunFrames(4);
    EXPECT_THAT(Place(mover), IsNear({4, 3, 0}));
    RunFrames(10);
    EXPECT_THAT(Place(mover), IsNear({8, 0, 0}));

    mover->dir = BezierMove::Direction::BACKWARD;
    // 0.3 s is no whole number of frames, yet the move has to finish exactly on the first point.
    mover->duration = 0.3f;
    mover->SetEnabled(false);
    mover->SetEnabled(true);
    RunFrames(2);
    EXPECT_THAT(Place(mover), IsNear({}));
    // The component's Lerp holds 5 to the end of the curve, unlike the one above. With only three
    // points left, Play must leave the object there.
    mover->Lerp(5);
    mover->point.resize(3);
    mover->Play();
    EXPECT_THAT(Place(mover), IsNear({8, 0, 0}));
}

TEST_F(MotionTest, LineIsDrawnPointByPointAndThenResampled)
{
    const auto object = Spawn(R"({"components": [{"type": "LineRenderer"},
        {"type": "GeoBezierLine", "points": [[1, 1, 1]], "smooth": 2}, {"type": "AdvLineDrawer"}]})");
    const auto line = object->GetComponent<Engine::LineRenderer>();
    const auto curve = object->GetComponent<GeoBezierLine>();
    const auto drawer = object->GetComponent<AdvLineDrawer>();
    EXPECT_EQ(line->PositionCount(), 0);
    // A list that does not hold four points is replaced by four default ones.
    EXPECT_EQ(curve->points, std::vector<Vector3>(4));
    curve->points = arch;
    curve->Refresh();
    EXPECT_THAT(line->GetPosition(1), IsNear({8, 0, 0}));

    drawer->StartDraw(false);
    RunFrames(5);
    EXPECT_EQ(line->PositionCount(), 5);
    EXPECT_THAT(line->GetPosition(0), IsNear({8, 0, 0}));
    // Drawing backwards adds a point each frame, an eighth of the curve apart, so the fifth lies
    // at 1 − 4/8, the middle. When the drawing ends, the line is sampled afresh with three points.
    EXPECT_THAT(line->GetPosition(4), IsNear({4, 3, 0}));
    RunFrames(4);
    EXPECT_EQ(line->PositionCount(), 3);

    drawer->drawTime = 0;
    drawer->StartDraw(true);
    // With the time stopped as well, progress would be zero divided by zero; the point must still
    // be the end of the curve.
    Time::SetScale(0);
    RunFrames();
    EXPECT_THAT(line->GetPosition(0), IsNear({8, 0, 0}));
    drawer->StopDraw();
    EXPECT_EQ(line->PositionCount(), 8);
}

TEST_F(MotionTest, FlightFollowsItsTargetAndReturnsToThePool)
{
    Testing::ProvideResources(
        {{"Coin.template.json", R"({"components": [{"type": "BezierCurveMove", "templateName": "Coin"}]})"}});
    const auto coin = Actor::FXManager::Inst().Spawn("Coin")->GetComponent<BezierCurveMove>();
    const Ref<Engine::Transform> target = Spawn(R"({"position": [10, 0, 0]})")->GetTransform();
    coin->StartFly(target, 1);
    RunFrames(4);
    // Halfway it is at a quarter of the target plus half of the control point.
    EXPECT_THAT(Place(coin), IsNear({4.75f, 0.475f, 0}, 1.251f));
    // The tolerance covers a control point that differs from flight to flight: half of a height
    // between about 0.8 and 1.1.
    EXPECT_NEAR(Place(coin).y, 0.475f, 0.076f);
    target->SetPosition({0, 0, 20});
    RunFrames(3);
    // The target is read again during the flight. At 7/8 of the way it weighs 49/64, and 49/64 ×
    // 20 is about 15.3.
    EXPECT_GT(Place(coin).z, 15);
    RunFrames();
    EXPECT_FALSE(coin->Owner().ActiveSelf());

    // The pool hands out the same object again. Under a template name without a pool, the coin
    // simply stays where it lands.
    ASSERT_EQ(Actor::FXManager::Inst().Spawn("Coin"), &coin->Owner());
    coin->templateName = "NoPool";
    coin->StartFly(Vector3{-3, 0, 0}, 1);
    RunFrames(8);
    EXPECT_THAT(coin->GetTransform().Position(), IsNear({-3, 0, 0}));
}

TEST_F(MotionTest, ShakeDrawsXThenYAndRestoresItsOrigin)
{
    const auto shake = Make<Shake>();
    const Vector3 origin{1, 2, 3};
    shake->GetTransform().SetLocalPosition(origin);
    Engine::Random::Seed(5);
    // Braces evaluate their items from left to right, so x is drawn before y. Seeding again with 5
    // lets the shake draw the same two numbers.
    const Vector3 offset{Engine::Random::Range(-2.0f, 2.0f), Engine::Random::Range(-2.0f, 2.0f), 0};
    Engine::Random::Seed(5);
    shake->Play(2, 0.25f, 0.5f);
    RunFrames();
    EXPECT_THAT(Place(shake), IsNear(origin + offset));
    // A new offset is due every 0.25 s, or two frames, and the 0.5 s run is over at the fourth
    // frame.
    RunFrames(2);
    EXPECT_NE(Place(shake), origin + offset);
    EXPECT_NE(Place(shake), origin);
    RunFrames();
    EXPECT_THAT(Place(shake), IsNear(origin));

    shake->Play(2, 0, 0);
    // A rate of zero becomes 0.125, and a duration of zero shakes until Stop, whose effect shows
    // after the next frame.
    EXPECT_EQ(shake->shakeRate, 0.125f);
    RunFrames(100);
    EXPECT_NE(Place(shake), origin);
    shake->Stop();
    RunFrames();
    EXPECT_THAT(Place(shake), IsNear(origin));
}

TEST_F(MotionTest, ElasticDecaysAndEndsAtItsOrigin)
{
    const auto elastic = Spawn(R"({"components": [{"type": "Elastic", "direction": [0, 5, 0], "range": 2,
        "times": 2, "decayStartTime": 0.5, "playOnEnable": true}]})")
                             ->GetComponent<Elastic>();
    // The first swing takes four frames and is met at its quarters: 2, 0, −2, 0. The height equals
    // `range`, so the length 5 of `direction` does not scale it. Decay begins after 0.5 s, with
    // the fifth frame.
    for (const float height : {2.0f, 0.0f, -2.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f}) {
        RunFrames();
        EXPECT_NEAR(Place(elastic).y, height, 1e-3f);
    }

    elastic->duration = 0;
    elastic->times = 100;
    elastic->Play({7, 0, 0});
    // These are 25 seconds, so a duration of zero means swinging on until disabled, and
    // deactivating puts the object back on the origin given to Play.
    RunFrames(200);
    EXPECT_NEAR(Place(elastic).y, 2, 1e-3f);
    EXPECT_EQ(elastic->decayStartTime, 0);
    elastic->Owner().SetActive(false);
    EXPECT_THAT(Place(elastic), IsNear({7, 0, 0}));
}

TEST_F(MotionTest, LosingTheTargetOrTheObjectInMidRunIsSafe)
{
    const auto object = Spawn(R"({"children": [{"name": "Arm"}], "components": [
        {"type": "Shake", "target": "Arm", "playOnEnable": true},
        {"type": "Elastic", "target": "Arm", "duration": 0, "times": 0, "playOnEnable": true},
        {"type": "ObjMove", "costDuration": 9, "playOnEnable": true}, {"type": "AdvLineDrawer"}]})");
    object->GetComponent<AdvLineDrawer>()->StartDraw(true);
    // There is nothing to compare here: the frames after each DestroyNow give leftover updates the
    // chance to touch a dead object.
    RunFrames(2);
    Engine::DestroyNow(object->GetTransform().GetChild(0).Owner());
    RunFrames(10);
    Engine::DestroyNow(object);
    RunFrames(2);
}

} // namespace
