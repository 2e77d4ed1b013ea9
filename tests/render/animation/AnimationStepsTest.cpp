/*
 * Plays the card reveal steps and the animator helpers on small spawned scenes and checks them
 * frame by frame. The fixture fixes the frame time and provides one set of clips, a controller and
 * a step template, which the scenes name with "@". Most checks turn seconds into frames: at 8
 * frames a second, a half-second clip lasts 4. Lua is used where a script sets a step's delay or
 * receives an animation event.
 */
#include "engine/animation/Animator.h"
#include "engine/media/AudioSource.h"
#include "render/animation/AnimBack.h"
#include "render/animation/AnimationDelay.h"
#include "render/animation/AnimatorDelay.h"
#include "render/animation/AnimatorReplace.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/Resources.h"
#include "tests/support/ScriptedTest.h"
#include "ui/text/UIText.h"

using Engine::Animator;
using Engine::SceneObject;
using testing::ElementsAre;

namespace {

/// Frames of an eighth of a second, and clips of half a second.
class AnimationStepsTest : public Testing::ScriptedTest {
protected:
    AnimationStepsTest()
    {
        // An eighth has an exact binary form, so frame times add up without rounding and the tests
        // can compare exact frame counts.
        Engine::Time::SetFixedFrameTime(0.125f);
        Testing::ProvideResources(
            {{"KaPaiFanZhuan.json", R"({"type": "AnimationClip", "length": 0.5})"},
             {"rest.json", R"({"type": "AnimationClip", "length": 0.5, "loop": true})"},
             {"rise.json", R"({"type": "AnimationClip", "tracks": [{"property": "position.y", "keys": [[0, 4]]}]})"},
             {"flip.wav", Testing::WavTone(5)},
             {"Card.json", R"({"type": "AnimatorController",
                "parameters": [["Do", "Int"], ["Open", "Bool"], ["Glow", "Float"]],
                "states": [{"name": "ready", "clip": "@rest"}, {"name": "ui_chouka_animation", "clip": "@KaPaiFanZhuan"},
                    {"name": "lapai", "clip": "@KaPaiFanZhuan", "transitions": [{"to": "ready", "exitTime": 1}]}]})"},
             {"Step.template.json", R"({"components": [{"type": "ClipListAnimation", "clips": ["@KaPaiFanZhuan"]},
                {"type": "AudioSource", "clip": "@flip"},
                {"type": "AnimationDelay", "m_Effect": "Effect", "m_ActiveObj": "Done"}],
                "children": [{"name": "Effect", "active": false}, {"name": "Done", "active": false}]})"}});
        // Loading any of them loads the bundle, for the "@" names below.
        ResourceManager::instance->LoadObject<Engine::AnimationClip>("rest", "test");
        ResourceManager::instance->LoadAsset<SceneObject>("Step", ResType::Prefab, "test");
    }

    // The text goes into the component list behind the Animator, so it may hold several JSON
    // objects separated by commas. The children A and B serve as effect objects.
    static Ref<SceneObject> Animated(const std::string& component)
    {
        return Spawn(R"({"children": [{"name": "A"}, {"name": "B"}],
            "components": [{"type": "Animator", "controller": "@Card"}, )" +
                     component + "]}");
    }
    // Reads the object's own flag, not its parents'. The path must exist, because the result of
    // Find is used unchecked.
    static bool Shows(const Ref<SceneObject>& root, std::string_view path)
    {
        return root->GetTransform().Find(path)->Owner().ActiveSelf();
    }
    // The condition is tested before each frame, so one that already holds gives 0. One that never
    // holds gives 100, which fails the comparison instead of hanging the test.
    static int FramesUntil(const std::function<bool()>& condition)
    {
        int frames = 0;
        for (; frames < 100 && !condition(); ++frames)
            RunFrames();
        return frames;
    }
};

// A step without a parent waits for its own delay; a step with one waits until the parent step has
// ended.
TEST_F(AnimationStepsTest, StepsWaitForTheirDelayThenForEachOther)
{
    const auto chain = Spawn(R"({"children": [
        {"name": "First", "template": "@Step", "components": [{"type": "AnimationDelay", "FirstDelayTime": 2}]},
        {"name": "Second", "template": "@Step", "components": [{"type": "AnimationDelay", "m_Parent": "../First"}]},
        {"name": "Orphan", "template": "@Step", "components": [{"type": "AnimationDelay", "m_Parent": ".."}]}]})");
    const auto first = chain->GetComponentInChildren<AnimationDelay>();
    // 2 seconds at 8 frames a second.
    EXPECT_EQ(FramesUntil([&] { return Shows(chain, "First/Effect"); }), 16);
    EXPECT_TRUE(first->GetComponent<Engine::AudioSource>()->IsPlaying());
    // Second starts when First's half-second clip is over, 4 frames after First's effect appeared.
    EXPECT_EQ(FramesUntil([&] { return Shows(chain, "Second/Effect"); }), 4);
    EXPECT_TRUE(Shows(chain, "First/Done"));
    // Its parent is the root, which has no step that could end, so it is still waiting.
    EXPECT_FALSE(Shows(chain, "Orphan/Effect"));

    SetGlobal("step", first);
    RunLua("assert(step:IsPlayOK() and step.DelayTime == 2); step.DelayTime = 0.5");
    chain->SetActive(false);
    chain->SetActive(true);
    // Activating the object again restarts the step with the delay set from Lua: 4 frames of
    // delay, then 4 of clip.
    EXPECT_EQ(FramesUntil([&] { return first->IsPlayOK(); }), 4 + 4);
}

// A special step shows a mask and a separate effect object, passes the role's name to that object,
// and ends only after it has played.
TEST_F(AnimationStepsTest, QuickSpecialCardIsRevealedByItsEffectObject)
{
    const auto screen = Spawn(R"({"children": [
        {"name": "Plain", "template": "@Step", "components": [{"type": "AnimationDelay", "FirstDelayTime": 9}]},
        {"name": "Special", "template": "@Step", "components": [{"type": "AnimationDelay", "m_isZiKa": true,
            "m_isLast": true, "m_ZiKaEffectObj": "../Reveal", "m_MaskObj": "../Mask", "mz_RoleName": "Ada",
            "mz_RoleIcon": "ada"}]},
        {"name": "Mask", "active": false},
        {"name": "Reveal", "active": false, "rect": {}, "components": [{"type": "UIText", "fontIndex": ""},
            {"type": "Animator", "controller": "@Card"}, {"type": "AnimatorDelay", "mz_Name": "."}]}]})");
    const auto steps = screen->GetComponentsInChildren<AnimationDelay>();
    // Reveal starts inactive, and a plain search would miss it.
    const auto reveal = screen->GetComponentInChildren<AnimatorDelay>(Engine::Search::IncludeInactive);
    for (const auto& step : steps) {
        step->SetPlayQuick(true);
        step->SetDoYiChu(true);
    }
    steps[1]->m_Parent2 = steps[0]->GetTransform();

    // The plain step's 9 seconds would take 72 frames. Playing quick cuts that wait, and the
    // step's sound is left out too.
    EXPECT_EQ(FramesUntil([&] { return Shows(screen, "Mask"); }), 5);
    EXPECT_FALSE(steps[0]->GetComponent<Engine::AudioSource>()->IsPlaying());
    RunFrames(2);
    EXPECT_EQ(reveal->mz_Name->GetText(), "Ada");
    EXPECT_EQ(reveal->GetComponent<Animator>()->GetInteger("Do"), 10);
    EXPECT_THAT(TakeLog(Engine::LogKind::Warning), ElementsAre("显示 紫卡 名字=Ada,图标=ada"));
    EXPECT_FALSE(steps[1]->IsPlayOK());

    ASSERT_TRUE(RunUntil([&] { return steps[1]->IsPlayOK(); }));
    // Ending puts everything back: both objects are hidden, the effect object no longer counts as
    // played, and the mark of the last card is cleared.
    EXPECT_FALSE(Shows(screen, "Reveal") || Shows(screen, "Mask") || reveal->IsPlayOK() || steps[1]->m_isLast);
}

TEST_F(AnimationStepsTest, OnlyALoopingStateKeepsAStepFromEnding)
{
    const auto looping = Animated(R"({"type": "AnimatorDelay", "AniName": "ready"})");
    const auto hiding = Animated(R"({"type": "AnimatorDelay", "m_isAutoHide": true})");
    const auto bare = Spawn(R"({"components": [{"type": "AnimatorDelay"},
        {"type": "AnimationDelay", "m_isZiKa": true, "m_ZiKaEffectObj": "A"}], "children": [{"name": "A"}]})");
    // 10 frames are 1.25 seconds, more than twice the length of either clip, so a step that can
    // end has done so.
    RunFrames(10);
    EXPECT_FALSE(looping->GetComponent<AnimatorDelay>()->IsPlayOK());
    EXPECT_FALSE(hiding->ActiveSelf());
    // Without an Animator, or with an effect object that has no step of its own, there is nothing
    // to wait for, and the steps count as ended.
    for (const auto& step : bare->GetComponents<RevealStep>())
        EXPECT_TRUE(step->IsPlayOK());
}

// Deactivating an object resets its Animator. Each AnimatorRecover carries one thing across: the
// current state if it names no parameter, otherwise that parameter.
TEST_F(AnimationStepsTest, RecoverKeepsWhatItNamesAcrossADeactivation)
{
    const auto object = Animated(R"({"type": "AnimatorRecover"},
        {"type": "AnimatorRecover", "paramType": "INT", "paramName": "Do"},
        {"type": "AnimatorRecover", "paramType": "FLOAT", "paramName": "Glow"})");
    const auto animator = object->GetComponent<Animator>();
    RunFrames();
    animator->Play("lapai");
    animator->SetInteger("Do", 4);
    animator->SetFloat("Glow", 0.5f);
    animator->SetBool("Open", true);
    object->SetActive(false);
    object->SetActive(true);
    // No frame runs after Play, so the exit transition from "lapai" to "ready" has had no chance
    // to fire.
    EXPECT_TRUE(animator->CurrentState().IsName("lapai"));
    EXPECT_EQ(animator->GetInteger("Do"), 4);
    EXPECT_EQ(animator->GetFloat("Glow"), 0.5f);
    // No component names "Open", so it falls back to its default.
    EXPECT_FALSE(animator->GetBool("Open"));
}

TEST_F(AnimationStepsTest, ReplaceSwapsClipsAtCreationAndOnApply)
{
    // The lists pair up by index, and the third clip has no partner. Since rest and rise trade
    // places, each clip must be replaced only once: a second pass would turn rise back into rest
    // and leave y at 0.
    const auto swapped = Animated(R"({"type": "AnimatorReplace", "replaceList": ["@rise", "@rest", "@KaPaiFanZhuan"],
        "targetList": ["@rest", "@rise"]})");
    const auto later = Animated(R"({"type": "ResModuleUtility"}, {"type": "AnimatorReplace"})");
    EXPECT_TRUE(Engine::Cast<Engine::AnimatorController>(later->GetComponent<Animator>()->Controller()));
    later->GetComponent<AnimatorReplace>()->AddReplacePattern(*later->GetComponent<ResModuleUtility>(), "rest", "rise");
    RunFrames();
    EXPECT_EQ(swapped->GetTransform().Position().y, 4);
    // A pattern added after creation changes nothing until Apply is called.
    EXPECT_EQ(later->GetTransform().Position().y, 0);

    later->GetComponent<AnimatorReplace>()->Apply();
    RunFrames();
    EXPECT_EQ(later->GetTransform().Position().y, 4);
}

TEST_F(AnimationStepsTest, EventsCallTheLuaFunctionThatTheyName)
{
    // No Lua runs yet, so this call must simply come back.
    Make<AnimBack>()->AnimBackFunc("Hero.Note,before there is a manager");
    StartLua(R"(notes = ""
        Hero = {Note = function(text) notes = notes .. type(text) .. ":" .. tostring(text) .. " " end})");
    const auto back = Spawn(R"({"name": "Ada", "components": [{"type": "AnimBack"}, {"type": "ClipListAnimation",
        "clips": [{"type": "AnimationClip", "events": [[0, "AnimBackFunc", "Hero.Note,3"],
            [0, "AnimBackFunc", "Hero.Note"], [0, "AnimBackFunc", "Hero.Note,a,b"], [0, "AnimBackFunc", "Hero.Gone"],
            [0, "AnimBackSpFunc", "Hero.Note,3"]]}]}]})")
                          ->GetComponent<AnimBack>();
    RunFrames();
    // Only the first comma separates the function from its text, so "a,b" arrives whole, and no
    // comma means nil. The missing Hero.Gone adds nothing. AnimBackSpFunc passes the object's
    // name, Ada, instead of the text.
    EXPECT_EQ(Eval<std::string>("notes"), "string:3 nil:nil string:a,b string:Ada ");

    // A function given to AddFunc takes one event in place of Lua and is then dropped. The first
    // event makes calls 1 and adds the second function while the first is still running; the
    // second event makes it 11; the third finds no function left and reaches Lua.
    int calls = 0;
    back->AddFunc([&] {
        back->AddFunc([&] { return std::to_string(calls += 10); });
        return std::to_string(++calls);
    });
    RunLua("notes = ''");
    for (int event = 0; event < 3; ++event)
        back->AnimBackFunc("Hero.Note,x");
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(Eval<std::string>("notes"), "string:x ");
}

TEST_F(AnimationStepsTest, FlourishSwapsTheEffectsUntilTheAnimatorIsReady)
{
    const auto object = Animated(R"({"type": "RandPlayAnimatiton", "m_RandTimeBegin": 1, "m_RandTimeEnd": 1,
        "Effect0": "A", "Effect1": "B"})");
    // Both ends of the random range are 1, so the wait is exactly 8 frames.
    EXPECT_EQ(FramesUntil([&] { return Shows(object, "B"); }), 8);
    EXPECT_FALSE(Shows(object, "A"));
    EXPECT_EQ(FramesUntil([&] { return Shows(object, "A"); }), 4);
    // The wait runs from the start of the last flourish: 4 frames of clip and 4 more make 8.
    EXPECT_EQ(FramesUntil([&] { return !Shows(object, "A"); }), 4);
}

} // namespace
