/*
 * Checks clips, clip lists and animator controllers on objects spawned from JSON, by stepping time
 * and comparing poses and states with values worked out beforehand. The fixture's bundle holds
 * three small clips and a controller that uses them; Hero spawns an animator with it, while
 * Playing wraps a test's own clip fields for an object with a lamp. A frame is 1/60 s, and the
 * frame counts are fitted to clip lengths and fades, so a change to either changes the expected
 * numbers.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipListAnimation.h"
#include "engine/animation/OverrideController.h"
#include "engine/assets/Json.h"
#include "engine/graphics/Camera.h"
#include "tests/support/EngineTest.h"

using namespace Engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Testing::IsNear;
using testing::SizeIs;
using testing::ThrowsMessage;

namespace {

// Its fields are targets for tracks and its methods receivers for events. Vanish destroys the
// owner while events are still being called.
class AnimatedLamp : public Component {
public:
    static void Describe(Type<AnimatedLamp>& type)
    {
        type.Field("on", &AnimatedLamp::on)
            .Field("count", &AnimatedLamp::count)
            .Field("color", &AnimatedLamp::color)
            .Method("Note", [](AnimatedLamp& self, std::string text) { self.notes.push_back(text); })
            .Method("Vanish", [](AnimatedLamp& self) { DestroyNow(self.Owner()); });
    }

    bool on = false;
    int count = 0;
    Color color = Color::Red;
    std::vector<std::string> notes;
};

} // namespace

ENGINE_TYPE(AnimatedLamp, Component);

namespace {

class AnimationTest : public Testing::EngineTest {
protected:
    AnimationTest()
    {
        // A track with one key holds its value: idle keeps x at 2, run keeps x at 10 and the scale
        // at 3. The hit clip gives no length, so it ends with its last key at 0.5 s. The animator
        // starts in idle, the first state.
        bundle = Bundle("clips", {{"idle.json", R"({"type": "AnimationClip", "loop": true, "length": 1,
            "tracks": [{"property": "position.x", "keys": [[0, 2]]}]})"},
                                  {"run.json", R"({"type": "AnimationClip", "loop": true, "length": 1,
            "tracks": [{"property": "position.x", "keys": [[0, 10]]}, {"property": "scale", "keys": [[0, 3, 3, 3]]}]})"},
                                  {"hit.json", R"({"type": "AnimationClip",
            "tracks": [{"property": "position.y", "keys": [[0, 0], [0.5, 6]]}]})"},
                                  {"Hero.json", R"({"type": "AnimatorController",
            "parameters": [["Speed", "Float", 0], ["Hit", "Trigger"], ["Lives", "Int", 3], ["Dead", "Bool"]],
            "states": [
                {"name": "idle", "clip": "@idle",
                 "transitions": [{"to": "run", "conditions": [["Speed", "Greater", 0.5]], "duration": 0.5}]},
                {"name": "run", "clip": "@run"},
                {"name": "hit", "clip": "@hit", "transitions": [{"to": "idle", "exitTime": 1}]},
                {"name": "dead", "clip": "@hit"}],
            "anyState": [{"to": "hit", "conditions": [["Hit"]]}, {"to": "dead", "conditions": [["Dead"]]}]})"}});
    }

    static Ref<Animator> Hero()
    {
        return Spawn(R"({"components": [{"type": "Animator", "controller": "@Hero"}]})")->GetComponent<Animator>();
    }

    /// An object with a lamp and a child, playing a clip with these fields.
    static Ref<ClipListAnimation> Playing(std::string clip)
    {
        const std::string lamp = TypeOf<AnimatedLamp>().name;
        const Ref<SceneObject> object = Spawn(R"({"children": [{"name": "Arm"}], "components": [
            {"type": "ClipListAnimation", "clips": [{"type": "AnimationClip", )" +
                                              Strings::Replace(clip, "LAMP", lamp) + "}]}]}");
        // The lamp joins after the animation was spawned, and tracks and events must still find
        // it.
        object->AddComponent<AnimatedLamp>();
        return object->GetComponent<ClipListAnimation>();
    }

    Ref<AssetBundle> bundle;
};

TEST_F(AnimationTest, ClipDrivesTransformsAndDescribedFields)
{
    // The turn from 0 to 360 degrees needs the angles themselves interpolated: as rotations both
    // keys are equal, and the arm would not move. The track for the missing child must not disturb
    // the others.
    const auto animation = Playing(R"("tracks": [
        {"path": "Arm", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 360, 0]]},
        {"path": "Arm", "property": "active", "interpolation": "Step", "keys": [[0, 1], [0.9, 0]]},
        {"path": "Missing", "property": "scale", "keys": [[0, 1, 1, 1]]},
        {"component": "LAMP", "property": "on", "keys": [[0, 0], [1, 1]]},
        {"component": "LAMP", "property": "count", "keys": [[0, 0], [1, 8]]},
        {"component": "LAMP", "property": "color.a", "keys": [[0, 1], [1, 0]]}])");
    const auto lamp = animation->GetComponent<AnimatedLamp>();
    const Transform& arm = animation->GetTransform().GetChild(0);

    // After 0.25 s the arm has turned 90 degrees, count is 0.25 * 8 = 2 and alpha is 1 - 0.25 =
    // 0.75, while 0.25 is not enough to turn the flag on.
    RunFrames(15);
    EXPECT_THAT(arm.Forward(), IsNear(Vector3::Right));
    EXPECT_FALSE(lamp->on);
    EXPECT_EQ(lamp->count, 2);
    EXPECT_EQ(lamp->color, Color::Red.WithAlpha(0.75f));

    RunFrames(46);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_TRUE(lamp->on);
    EXPECT_FALSE(arm.Owner().ActiveSelf());
}

TEST_F(AnimationTest, EventsComeOncePerPassInOrderEvenInALongFrame)
{
    const auto animation = Playing(R"("loop": true, "length": 0.1, "events":
        [[0.1, "Note", "end"], [0, "Note", "start"], [0.05, "Note", "middle"]])");
    // The first step ends at 0.04 s and reaches only the event at 0. The second ends at 0.22 s,
    // two passes later; at 0.1 s and 0.2 s the end of one pass comes before the start of the next.
    animation->Advance(0.04f);
    animation->Advance(0.18f);
    EXPECT_THAT(animation->GetComponent<AnimatedLamp>()->notes,
                ElementsAre("start", "middle", "end", "start", "middle", "end", "start"));
}

TEST_F(AnimationTest, AnEventMayDestroyItsObjectAndOneWithoutReceiverIsLogged)
{
    // These share one time and run in the listed order. The missing receiver must not hold up
    // Vanish, but after Vanish nothing more may be called.
    const auto animation = Playing(R"("events": [[0, "Nobody"], [0, "Vanish"], [0, "Note", "late"]])");
    const auto lamp = animation->GetComponent<AnimatedLamp>();
    RunFrames(2);
    EXPECT_FALSE(animation);
    EXPECT_THAT(lamp->notes, IsEmpty());
    EXPECT_THAT(TakeLog(LogKind::Error), ElementsAre(HasSubstr("\"Nobody\"")));
}

TEST_F(AnimationTest, ClipListShowsAPoseAtSpeedZero)
{
    const auto animation =
        Spawn(R"({"components": [{"type": "ClipListAnimation", "playOnEnable": false, "clips": ["@idle", "@hit"]}]})")
            ->GetComponent<ClipListAnimation>();
    EXPECT_FALSE(animation->Play("none"));
    EXPECT_TRUE(animation->Play("Hit"));
    // Time 1 is the end of this clip, which does not loop. At speed 0 it still counts as playing
    // and holds its last key, y = 6.
    animation->States()[1].normalizedTime = 1;
    animation->States()[1].speed = 0;
    RunFrames(3);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_THAT(animation->GetTransform().LocalPosition(), IsNear({0, 6, 0}));
}

TEST_F(AnimationTest, CrossFadeBlendsAndLeftoverValuesGoBack)
{
    const auto animator = Hero();
    const Transform& transform = animator->GetTransform();
    animator->SetFloat("Speed", 1);
    RunFrames(15);
    EXPECT_TRUE(animator->IsInTransition());
    // Halfway through the fade of 0.5 s, x is (2 + 10) / 2 = 6. Idle has no scale track, so the
    // object's own scale takes that share: (1 + 3) / 2 = 2.
    EXPECT_THAT(transform.LocalPosition(), IsNear({6, 0, 0}));
    EXPECT_THAT(transform.LocalScale(), IsNear({2, 2, 2}));

    RunFrames(16);
    EXPECT_TRUE(animator->CurrentState().IsName("run"));
    // Counting begins once the fade is over: a step in a settled state must not allocate.
    const Testing::AllocationCounter allocations;
    animator->Advance(0.1f);
    EXPECT_EQ(allocations.Count(), 0);

    animator->Play("idle");
    // Speed must drop before the next frame, or idle would fade into run again. Idle drives no
    // scale, so the 3 that run left has to return to 1.
    animator->SetFloat("Speed", 0);
    RunFrames();
    EXPECT_THAT(transform.LocalScale(), IsNear(Vector3::One));
}

TEST_F(AnimationTest, TriggersAreConsumedAndFlagsDoNotRestartTheirState)
{
    const auto animator = Hero();
    animator->SetTrigger("Hit");
    animator->SetTrigger("Unknown");
    RunFrames(15);
    EXPECT_FALSE(animator->GetBool("Hit"));
    // The clip lasts 0.5 s, so 0.25 s is half of it. The next 17 frames take it past exitTime 1.
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.5f, 1e-3f);
    RunFrames(17);
    EXPECT_TRUE(animator->CurrentState().IsName("idle"));

    // The flag stays set, so its anyState condition keeps holding, but it must not restart the
    // state: 1 s of a 0.5 s clip gives a time of 2.
    animator->SetBool(Strings::NameHash("Dead"), true);
    RunFrames(60);
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 2, 1e-3f);
}

TEST_F(AnimationTest, DisablingHoldsAndDeactivatingResets)
{
    const auto animator = Hero();
    animator->Play("run");
    animator->SetEnabled(false);
    // A float cannot hold this number exactly, so the parameter has to be kept as an integer.
    animator->SetInteger("Lives", 2'000'000'001);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->GetInteger("Lives"), 2'000'000'001);

    animator->Owner().SetActive(false);
    // The state can still be read while the object is inactive; the reset shows once it is active
    // again.
    EXPECT_TRUE(animator->CurrentState().IsName("run"));
    animator->Owner().SetActive(true);
    EXPECT_TRUE(animator->CurrentState().IsName("idle"));
    EXPECT_EQ(animator->GetInteger("Lives"), 3);
}

TEST_F(AnimationTest, ModesChooseTheClockAndWhatIsSkippedOutOfSight)
{
    Make<Camera>();
    const auto behindCamera = [](const char* mode) {
        return Spawn(std::string(R"({"position": [0, 0, -50], "components": [{"type": "MeshRenderer",
            "mesh": "@builtin:Cube"}, {"type": "Animator", "controller": "@Hero", "updateMode": "UnscaledTime",
            "cullingMode": ")") +
                     mode + "\"}]}")
            ->GetComponent<Animator>();
    };
    const auto unposed = behindCamera("CullUpdateTransforms");
    const auto held = behindCamera("CullCompletely");
    // Scale 0 stops scaled time, but these animators use the unscaled clock. Out of sight, one
    // advances its state without writing the pose, and the other does neither.
    Time::SetScale(0);
    RunFrames(30);
    EXPECT_NEAR(unposed->CurrentState().normalizedTime, 0.5f, 1e-3f);
    EXPECT_EQ(unposed->GetTransform().Position().x, 0);
    EXPECT_EQ(held->CurrentState().normalizedTime, 0);

    held->GetTransform().SetPosition({0, 0, 50});
    RunFrames();
    EXPECT_EQ(held->GetTransform().Position().x, 2);
}

TEST_F(AnimationTest, OverridesStackAndKeepTheState)
{
    const auto animator = Hero();
    animator->SetInteger("Lives", 1);
    const auto first = New<OverrideController>(animator->Controller());
    first->ApplyOverrides({{bundle->Load<AnimationClip>("idle"), bundle->Load<AnimationClip>("run")}});
    const auto second = New<OverrideController>(first);
    // Three clips serve four states, since hit and dead share one. This controller replaces
    // nothing itself; the change from idle to run reaches it through the first.
    EXPECT_THAT(second->Overrides(), SizeIs(3));

    animator->SetController(second);
    RunFrames();
    EXPECT_EQ(animator->GetTransform().Position().x, 10);
    EXPECT_EQ(animator->GetInteger("Lives"), 1);

    // This takes away the assets in use, after which the animator must report an empty state
    // instead of failing.
    bundle->Unload(true);
    RunFrames();
    EXPECT_EQ(animator->CurrentState().shortNameHash, 0);
}

TEST_F(AnimationTest, ScriptsReachParametersByNameAndByHash)
{
    Lua().Globals().Set("animator", Hero());
    // In Lua 0/0 is NaN and 1/0 is infinity. The frame run afterwards has no expectation of its
    // own; it must simply finish with such values.
    EXPECT_TRUE(Lua().Evaluate<bool>(R"(
        animator:SetInteger(Engine.Animator.StringToHash("Lives"), 7)
        animator:Play("run", 0/0)
        animator.speed = 1/0
        return animator:GetInteger("Lives") == 7 and animator:IsInState("run") and animator.currentState.loop)"));
    RunFrames();
}

TEST_F(AnimationTest, GltfAnimationIsMirroredAndFollowsNodeNames)
{
    // The times 0 and 1, then the translations (0, 0, 0) and (2, 4, 0).
    const auto models = Bundle("models", {{"rig.gltf", R"({"asset": {"version": "2.0"},
        "nodes": [{"name": "Body", "children": [1]}, {"name": "Arm"}],
        "buffers": [{"byteLength": 32,
            "uri": "data:application/octet-stream;base64,AAAAAAAAgD8AAAAAAAAAAAAAAAAAAABAAACAQAAAAAA="}],
        "bufferViews": [{"buffer": 0, "byteLength": 32}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 2, "type": "SCALAR"},
                      {"bufferView": 0, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "VEC3"}],
        "animations": [{"name": "Wave", "samplers": [{"input": 0, "output": 1}],
                        "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}]}]})"}});
    EXPECT_EQ(models->Load<AnimationClip>("rig")->length, 1);

    const auto object = Spawn(R"({"children": [{"name": "Body", "children": [{"name": "Arm"}]}], "components": [
        {"type": "ClipListAnimation",
         "clips": [{"type": "AnimationClip", "gltf": "@rig", "gltfAnimation": "Wave", "loop": true}]}]})");
    // 1.5 s in a loop of 1 s is 0.5 s, where the file's translation is (1, 2, 0); mirroring
    // negates x.
    RunFrames(90);
    EXPECT_THAT(object->GetTransform().Find("Body/Arm")->LocalPosition(), IsNear({-1, 2, 0}));
}

TEST_F(AnimationTest, BadFilesSayWhatIsWrong)
{
    // The first string is pasted right after the type key, so it opens with the type's value. The
    // second is a part of the message, which must also name the file.
    const std::pair<std::string, const char*> cases[] = {
        {R"("AnimationClip", "tracks": [{"property": "size", "keys": [[0, 1]]}])", "\"size\" is not"},
        {R"("AnimationClip", "tracks": [{"property": "scale", "keys": [[0, 1]]}])", "a time and 3 more"},
        {R"("AnimationClip", "tracks": [{"property": "active", "keys": [[1, 1], [0, 0]]}])", "must rise"},
        {R"("AnimationClip", "tracks": [{"component": "Animator", "property": "Play"}])", "no member \"Play\""},
        {R"("AnimatorController", "anyState": [{"to": "fly", "exitTime": 1}])", "unknown state \"fly\""},
        {R"("AnimatorController", "states": [{"name": "a", "transitions": [{"to": "a", "conditions": [["Go"]]}]}])",
         "unknown parameter \"Go\""}};
    for (const auto& [fields, reason] : cases)
        EXPECT_THAT([&] { Json::LoadObject("{\"type\": " + fields + "}", "bad.json"); },
                    ThrowsMessage<ContentError>(AllOf(HasSubstr("bad.json"), HasSubstr(reason))));
}

} // namespace
