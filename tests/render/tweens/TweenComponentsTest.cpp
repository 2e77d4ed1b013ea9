/*
 * Plays the tween components at sixty frames a second and checks both the value they move and the
 * completions they report. Most tests go through Start, which gives the tween to Lua and collects
 * the numbers passed to `onComplete` in a string, so the order and count of completions can be
 * compared at once. A yoyo reports 0 at the far end and 1 when it is back. The remaining tests
 * cover a way-point mover and components that act when a TweenAnimation completes.
 */
#include "engine/graphics/LineRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scrolling/ScrollView.h"
#include "render/tweens/DomoveSimpleScript.h"
#include "render/tweens/Tween.h"
#include "tests/support/EngineTest.h"

using Engine::SceneObject;
using Testing::IsNear;

namespace {

class TweenComponentsTest : public Testing::EngineTest {
protected:
    /// Lua knows it as `tween`, and notes its completions in `ends`.
    Ref<Tween> Start(const std::string& json)
    {
        const Ref<Tween> tween = Spawn(json)->GetComponent<Tween>();
        Lua().Globals().Set("tween", tween);
        // If the callback gets any other object, the expression yields false, which Lua cannot
        // join to a string, so the mistake raises an error instead of passing unnoticed.
        Lua().DoString(R"(ends = ""
            tween.onComplete = function(object, value) ends = ends .. (object == tween.sceneObject and value) end)");
        return tween;
    }
    Ref<Tween> Mover(const std::string& fields = "")
    {
        return Start(R"({"components": [{"type": "TweenLocalPosition", "from": [1, 0, 0], "to": [5, 0, 0],
            "duration": 1, "ease": 1)" +
                     fields + "}]}");
    }
    std::string Ends() { return Lua().Evaluate<std::string>("return ends"); }
    static float X(const Ref<Tween>& tween) { return tween->GetTransform().LocalPosition().x; }
};

TEST_F(TweenComponentsTest, EachKindPlaysItsValueBothWays)
{
    // Each fragment leaves its last component open, so that the loop can add the ease and the
    // closing brackets. The lambdas capture nothing, which lets them convert to plain function
    // pointers.
    const std::pair<const char*, float (*)(Tween&)> kinds[] = {
        {R"({"type": "Image"}, {"type": "TweenFill", "duration": 1)",
         [](Tween& t) { return t.GetComponent<Engine::Image>()->FillAmount(); }},
        {R"({"type": "Slider"}, {"type": "TweenSlider", "to": 1, "duration": 1)",
         [](Tween& t) { return t.GetComponent<Engine::Slider>()->Value(); }},
        {R"({"type": "ScrollView", "content": "Content"},
            {"type": "TweenScroll", "to": [0, 1], "duration": 0.5, "durationFactor": 2)",
         [](Tween& t) { return t.GetComponent<Engine::ScrollView>()->NormalizedPosition().y; }},
        {R"({"type": "LineRenderer"}, {"type": "TweenMeshColor", "startValue": [0, 0, 0], "duration": 1)",
         [](Tween& t) { return t.GetComponent<Engine::LineRenderer>()->GetMaterial()->MainColor().g; }},
        {R"({"type": "TweenPosition", "to": [0, 0, 1], "duration": 1)",
         [](Tween& t) { return t.GetTransform().Position().z; }}};
    for (const auto& [components, value] : kinds) {
        SCOPED_TRACE(components);
        // The content is 500 high so that the scroll view has something to scroll. Its tween lasts
        // 0.5 s times a factor of 2, one second like the others.
        const auto tween = Start(std::string(R"({"rect": {}, "children": [{"name": "Content",
            "rect": {"sizeDelta": [100, 500]}}], "components": [)") +
                                 components + R"(, "ease": "Linear"}]})");
        tween->PlayYoYo();
        EXPECT_NEAR(value(*tween), 0, 1e-3f);
        RunFrames(15);
        // Fifteen linear frames are a quarter of the way out; after the turn at frame 60, fifteen
        // more leave three quarters.
        EXPECT_NEAR(value(*tween), 0.25f, 1e-3f);
        RunFrames(45);
        EXPECT_EQ(Ends(), "0");
        RunFrames(15);
        EXPECT_NEAR(value(*tween), 0.75f, 1e-3f);
        RunFrames(45);
        EXPECT_EQ(Ends(), "01");
        EXPECT_FALSE(tween->IsPlaying());
    }
}

TEST_F(TweenComponentsTest, DisablingPausesAndEnablingStartsAnother)
{
    const auto tween = Mover(R"(, "playOnEnable": true, "delay": 0.5, "loop": 2)");
    RunFrames(45);
    tween->SetEnabled(false);
    RunFrames(30);
    // Of the 45 frames, 30 go to the delay and 15 to a quarter of the run: 1 + 4 × 0.25 = 2. While
    // the component is disabled the value stays there.
    EXPECT_NEAR(X(tween), 2, 1e-3f);
    tween->SetEnabled(true);
    EXPECT_EQ(X(tween), 1);
    // The new run needs 0.5 s of delay and two loops of a second, 150 frames in all, so nothing
    // has completed after 149. Both loops together report once, and the paused run does not report
    // at all.
    RunFrames(149);
    EXPECT_EQ(Ends(), "");
    RunFrames(100);
    EXPECT_EQ(Ends(), "0");
}

TEST_F(TweenComponentsTest, PlaysOverlapUnlessKilled)
{
    const auto tween = Mover();
    // The second Play does not replace the first, so both complete.
    Lua().DoString("tween:Play(true); tween:Play(false)");
    RunFrames(60);
    EXPECT_EQ(Ends(), "11");

    tween->Play(true);
    RunFrames(30);
    // ToInit ends the run without a completion and puts the start value back.
    tween->ToInit();
    RunFrames(60);
    EXPECT_EQ(X(tween), 1);
    EXPECT_EQ(Ends(), "11");

    // On an inactive object, a play request starts nothing.
    tween->Owner().SetActive(false);
    tween->PlayYoYo();
    EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(TweenComponentsTest, DestroyingInMidRunOrFromTheCallbackIsSafe)
{
    const auto tween = Mover();
    tween->Play(true);
    // Two runs are under way when the component goes, and neither may report afterwards.
    tween->Play(true);
    RunFrames(10);
    Engine::DestroyNow(tween);
    RunFrames(60);
    EXPECT_EQ(Ends(), "");

    const auto suicidal = Mover();
    // The callback fires at the turn of the yoyo, so the object dies with the way back still to
    // come. The 130 frames are enough for both halves.
    suicidal->onComplete = [](Ref<SceneObject> object, int) { Engine::DestroyNow(object); };
    suicidal->PlayYoYo();
    RunFrames(130);
    EXPECT_FALSE(suicidal);

    // There is no Image beside this TweenFill, so it has nothing to fill, and both calls must do
    // nothing.
    const auto bare = Start(R"({"components": [{"type": "TweenFill"}]})");
    bare->PlayYoYo();
    bare->ToInit();
    EXPECT_FALSE(bare->IsPlaying());
}

TEST_F(TweenComponentsTest, LocalPathGoesForwardsThroughTheAddedPointsOnly)
{
    const auto tween =
        Start(R"({"components": [{"type": "TweenLocalPath", "wps": [[9, 9, 9]], "duration": 1, "ease": 1}]})");
    // The point from the JSON does not count and a path cannot be played as a yoyo or by
    // Play(true), so the first two calls start nothing. The last one has no points to visit: it
    // stays at 0 and still completes.
    Lua().DoString("tween:PlayYoYo(); tween:Play(true); assert(not tween.isPlaying); tween:Play(0, 10, 1, 0, true)");
    RunFrames(60);
    EXPECT_EQ(X(tween), 0);
    EXPECT_EQ(Ends(), "0");

    // The four numbers have no influence: a quarter of the component's own second brings x to 1 of
    // 4. The flag does not turn the path round either; it decides whether 0 or 1 is reported.
    // Clear comes after Play and must not disturb the path under way.
    Lua().DoString("tween:AddPoint(Vector3(4, 0, 0)); tween:Play(77, -1, 77, 77, false); tween:Clear()");
    RunFrames(15);
    EXPECT_NEAR(X(tween), 1, 1e-3f);
    RunFrames(45);
    EXPECT_EQ(Ends(), "01");
}

TEST_F(TweenComponentsTest, WayPointMoveReportsStepsAndEmptiesItsListFirst)
{
    const auto mover = Make<DomoveSimpleScript>();
    Lua().Globals().Set("mover", mover);
    Lua().DoString(R"(calls = ""
        mover:AddWayPoint(Vector3(2, 0, 0))
        mover:AddWayPoint(Vector3(2, 0, 2))
        mover:DoMove(2, function() calls = calls .. mover.m_PointList.Count .. tostring(mover:IsMoving()) end,
                     function() calls = calls .. "step " end, 1)
        mover:AddWayPoint(Vector3(9, 9, 9)))");
    RunFrames(30);
    EXPECT_TRUE(mover->IsMoving());
    // The path is 4 long and takes 2 s, so half a second covers 1, with the object facing along
    // it.
    EXPECT_THAT(mover->GetTransform().Position(), IsNear({1, 0, 0}));
    EXPECT_THAT(mover->GetTransform().Forward(), IsNear(Vector3::Right));
    RunFrames(90);
    // By the time of the final callback the list is empty and the move is over, so the callback
    // may set up the next one. The point added after DoMove is neither visited nor kept.
    EXPECT_EQ(Lua().Evaluate<std::string>("return calls"), "step step 0false");

    // With no way points left, the move still has to call back, and the callback may destroy the
    // mover.
    mover->DoMove(
        0.5f, [&] { Engine::DestroyNow(mover->Owner()); }, nullptr, Engine::Ease::Linear);
    RunFrames(30);
    EXPECT_FALSE(mover);
}

TEST_F(TweenComponentsTest, HooksActWhenTheTweenAnimationCompletes)
{
    const auto hooked = [](const std::string& hook) {
        return Spawn(R"({"components": [{"type": "PlimoCtl"}, {"type": "TweenAnimation", "property": "scale",
            "to": [3, 3, 3], "duration": 0.5, "autoPlay": false}, )" +
                     hook + "]}");
    };
    // One run ends in three ways: the scale goes back to one, the object is hidden, or it stays
    // visible. The tweens run although `autoPlay` is false.
    const auto rescaled = hooked(R"({"type": "PlimoComplete", "Type": "Scale"})");
    const auto hidden = hooked(R"({"type": "PlimoComplete"})");
    const auto shown = hooked(R"({"type": "PlimoMoveAndShow", "completionType": 2})");
    RunFrames(30);
    EXPECT_THAT(rescaled->GetTransform().LocalScale(), IsNear(Vector3::One));
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_TRUE(shown->ActiveSelf());

    shown->SetActive(false);
    RunFrames(60);
    shown->SetActive(true);
    RunFrames(15);
    // Activating the object plays the tween again from scale 1. Halfway it has covered three
    // quarters of the distance, 1 + 2 × 0.75, where a linear run would give 2. This second
    // completion hides the object.
    EXPECT_THAT(shown->GetTransform().LocalScale(), IsNear({2.5f, 2.5f, 2.5f}));
    RunFrames(15);
    EXPECT_FALSE(shown->ActiveSelf());
}

} // namespace
