/*
 * Runs small effect helpers on spawned object trees: playback from Lua, delayed or indexed display
 * of children, clocks, tints, graying, an intro video and touch reports. The JSON refers to
 * children by name, time is stepped, and the outcome is read from active children, component state
 * or recorded Lua calls. Several tests leave out a reference or pass nil to see that the helpers
 * cope. A frame lasts a sixtieth of a second, so 30 frames make half a second.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipListAnimation.h"
#include "engine/device/Input.h"
#include "engine/device/Preferences.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/particles/ParticleSystem.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/RectTransformUtility.h"
#include "render/colors/ColorChangeHelper.h"
#include "render/colors/GroupGrayHelper.h"
#include "render/fx/ClickEffect.h"
#include "render/fx/EffectDelayShow.h"
#include "render/fx/IndexEffect.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/Resources.h"
#include "tests/support/ScreenTest.h"
#include "ui/controls/UIImage.h"
#include "ui/text/UIText.h"

using namespace Engine;

namespace {

class FxHelpersTest : public Testing::ScriptedTest {
protected:
    /// The names of the active children, joined.
    static std::string Shown(const SceneObject& object)
    {
        std::string names;
        for (const Ref<Transform>& child : object.GetTransform().Children())
            if (child->Owner().ActiveSelf())
                names += child->Name();
        return names;
    }
};

TEST_F(FxHelpersTest, ScriptsPlayPauseAndStopAWholeEffect)
{
    const Ref<SceneObject> effect =
        Spawn(R"({"components": [{"type": "ParticleSystem", "duration": 2}, {"type": "Animator"},
        {"type": "ClipListAnimation", "clips": [{"type": "AnimationClip", "length": 4}]}],
        "children": [{"name": "Late", "active": false, "components": [{"type": "ParticleSystem"}]}]})");
    // Inactive objects are included so that the late system has slot 1 before it is switched on.
    const auto systems = effect->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
    const Ref<Animator> animator = effect->GetComponent<Animator>();
    const Ref<ClipListAnimation> animation = effect->GetComponent<ClipListAnimation>();
    const auto expectTimes = [&](float outer, float inner, float clip) {
        EXPECT_NEAR(systems[0]->Time(), outer, 0.02f);
        EXPECT_NEAR(systems[1]->Time(), inner, 0.02f);
        EXPECT_NEAR(animation->States()[0].normalizedTime, clip, 0.01f);
    };
    SetGlobal("effect", effect);
    SetGlobal("animation", animation);
    RunSeconds(0.5f);
    // Started half a second late, the inner system lags behind the outer one until Play restarts
    // both.
    systems[1]->Owner().SetActive(true);
    RunSeconds(0.5f);

    RunLua("EffectController.Pause(effect)");
    RunSeconds(1);
    // None of the clocks has moved during the paused second: the outer system ran for 1, the inner
    // for 0.5, and the clip for 1 of its 4 seconds.
    expectTimes(1, 0.5f, 0.25f);
    EXPECT_TRUE(animator->Enabled() && animator->Speed() == 0);
    RunLua("EffectController.Stop(effect)");
    RunSeconds(1);
    // A stopped system reads its whole duration, 2 as set and 5 where the JSON sets none, while
    // the clip goes back to its start.
    expectTimes(2, 5, 0);
    EXPECT_FALSE(animator->Enabled());
    RunLua("EffectController.Play(effect)");
    RunSeconds(1);
    expectTimes(1, 1, 0.25f);
    EXPECT_TRUE(animator->Enabled() && animator->Speed() == 1);

    // SkipToEnd moves the clip alone and leaves the particles where they are. These four functions
    // accept nil, while EffectController.Play has to raise an error that names it.
    RunLua("AnimationExtend.SkipToEnd(animation) for _, name in ipairs{'Play', 'Pause', 'Stop', 'SkipToEnd'} do "
           "AnimationExtend[name](nil) end");
    expectTimes(1, 1, 1);
    EXPECT_THAT(LuaErrorOf("EffectController.Play(nil)"), testing::HasSubstr("Play"));
}

TEST_F(FxHelpersTest, DelaysRevealEachObjectOnce)
{
    // The fourth object is null and the fifth delay has no object at all; neither may stop the
    // others. The negative delay leaves c hidden to the end.
    const Ref<SceneObject> effect = Spawn(R"({"components": [{"type": "FX.EffectDelayShow",
        "delayTime": [0, 0.5, -1, 0, 0], "go": ["a", "b", "c", null]}], "children": [{"name": "a"}, {"name": "b"}, {"name": "c"}]})");
    EXPECT_EQ(Shown(*effect), "");
    RunFrames();
    EXPECT_EQ(Shown(*effect), "a");
    // Switched off by hand, a must stay off, because a delay that has run out does not fire again.
    effect->GetTransform().Find("a")->Owner().SetActive(false);
    // Paused time does not count towards a delay, so after this second b still needs nearly all of
    // its 0.5.
    effect->GetComponent<FX::EffectDelayShow>()->pause = true;
    RunSeconds(1);
    EXPECT_EQ(Shown(*effect), "");
    effect->GetComponent<FX::EffectDelayShow>()->pause = false;
    RunSeconds(0.6f);
    EXPECT_EQ(Shown(*effect), "b");
}

TEST_F(FxHelpersTest, AResultIsShownAgainAtEachEnableUntilItsTimeIsUp)
{
    const Ref<SceneObject> effect =
        Spawn(R"({"components": [{"type": "FxSetFalse", "durTime": 0.5}, {"type": "PEDestoryTimed"},
        {"type": "FX.IndexEffect", "effects": [[true, 0, "a"], [true, 1, "b"], [false, 1, "c"], [false, 2, "d"], [false, 2, null]]}],
        "children": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}]})");
    EXPECT_EQ(Shown(*effect), "a");
    // An entry holds a flag, an index and an object. The first argument picks among entries
    // flagged true and the second among those flagged false, here b for 1 and d for 2. The null
    // entry is passed over.
    effect->GetComponent<FX::IndexEffect>()->ShowResult(1, 2);
    // The first round finds the object already active. The second enables it anew, which has to
    // start the half second again.
    for (int use = 0; use < 2; ++use) {
        effect->SetActive(true);
        EXPECT_EQ(Shown(*effect), "bd");
        RunSeconds(0.45f);
        EXPECT_TRUE(effect->ActiveSelf());
        RunSeconds(0.1f);
        EXPECT_FALSE(effect->ActiveSelf());
        // Switched on while its parent is off, a has to be hidden again by the next enable.
        effect->GetTransform().Find("a")->Owner().SetActive(true);
    }
}

TEST_F(FxHelpersTest, EachHelperKeepsToItsOwnClock)
{
    // The last child carries helpers without the image, renderer, material or particle system that
    // the others work on, and they have to get through all the frames like that.
    const Ref<SceneObject> object = Spawn(R"({"children": [
        {"rect": {}, "components": [{"type": "Image", "color": [0, 0, 0, 0.3]}, {"type": "OscillateImageColor", "freq": 1, "minG": 0}]},
        {"rect": {}, "components": [{"type": "Image"}, {"type": "UI_OscImageAlpha", "freq": 1}]},
        {"components": [{"type": "MeshRenderer", "material": "@builtin:LitMaterial"}, {"type": "TextureScroll", "scrollSpeedY": 6}]},
        {"components": [{"type": "UVAnimation", "X": 0.01, "mat": "@builtin:UnlitMaterial"}]},
        {"components": [{"type": "ParticleSystem"}, {"type": "UnscaledTimeParticle"}]},
        {"components": [{"type": "OscillateImageColor"}, {"type": "UI_OscImageAlpha"}, {"type": "TextureScroll"},
                        {"type": "UVAnimation"}, {"type": "UnscaledTimeParticle"}, {"type": "FX.ChainLightning"}]}]})");
    const auto offsetOf = [](const Ref<Material>& material) { return material->GetTextureOffset("_MainTex"); };
    // Ten frames run with time and twenty with a scale of 0, so a value that fits 30 frames comes
    // from the unscaled clock or from counting frames.
    RunFrames(10);
    Time::SetScale(0);
    RunFrames(20);

    const auto images = object->GetComponentsInChildren<Image>();
    // Half a second is the middle of the swing: 0.5 for green, whose minimum is set to 0, and 0.75
    // for red, which keeps its default. The image's alpha of 0.3 is not touched.
    EXPECT_NEAR(images[0]->GetColor().r, 0.75f, 1e-3f);
    EXPECT_NEAR(images[0]->GetColor().g, 0.5f, 1e-3f);
    EXPECT_EQ(images[0]->GetColor().a, 0.3f);
    EXPECT_EQ(images[1]->GetColor(), Color::White.WithAlpha(0.5f));
    // Scrolling works on the renderer's own copy, so the built-in Lit material keeps a zero
    // offset. UVAnimation writes into the very material it is given and adds 0.01 a frame, which
    // makes 0.3 after 30.
    EXPECT_NEAR(offsetOf(object->GetComponentInChildren<MeshRenderer>()->SharedMaterial()).y, 0.1f, 1e-3f);
    EXPECT_EQ(offsetOf(Material::BuiltIn("Lit")), Vector2::Zero);
    EXPECT_NEAR(offsetOf(Material::BuiltIn("Unlit")).x, 0.3f, 1e-3f);
    EXPECT_NEAR(object->GetComponentInChildren<ParticleSystem>()->Time(), 0.5f, 1e-3f);
}

TEST_F(FxHelpersTest, ATintIsAppliedOnceAndComesOffEvenWhereItIsZero)
{
    const Ref<SceneObject> object =
        Spawn(R"({"components": [{"type": "ColorChangeHelper", "changeColor": [0.5, 0, 1, 0.5]}], "children": [
        {"components": [{"type": "SpriteRenderer"}]}, {"components": [{"type": "ParticleSystem"}]},
        {"components": [{"type": "MeshRenderer", "material": "@builtin:LitMaterial"}]},
        {"name": "Gone", "components": [{"type": "MeshRenderer"}]}]})");
    const Ref<ColorChangeHelper> helper = object->GetComponent<ColorChangeHelper>();
    const auto colors = [&] {
        return std::vector{object->GetComponentInChildren<SpriteRenderer>()->color,
                           object->GetComponentInChildren<ParticleSystem>()->startColor,
                           object->GetComponentInChildren<MeshRenderer>()->SharedMaterial()->MainColor()};
    };
    // There is no tint to take off yet, so this must change nothing. One renderer is then
    // destroyed, and the tint has to cope with its absence.
    helper->ChangeColor(false);
    DestroyNow(SceneObject::Find("Gone"));
    helper->ChangeColor(true);
    // Tinting again must have no effect, or red would drop from 0.5 to 0.25.
    helper->ChangeColor(true);
    EXPECT_THAT(colors(), testing::Each(helper->changeColor));
    EXPECT_EQ(Material::BuiltIn("Lit")->MainColor(), Color::White);
    // Components are gathered again while tinted, yet white has to come back. Dividing by the tint
    // could not do that, since its green is 0, so the first colours have to be remembered.
    helper->ReGetComp();
    helper->ChangeColor(false);
    EXPECT_THAT(colors(), testing::Each(Color::White));
}

TEST_F(FxHelpersTest, AGrayGroupGoesBackToTheColoursThatItFirstSaw)
{
    Testing::ProvideResources({{"UI_Mat_SpriteGray.json", R"({"type": "Material"})"}});
    const Ref<SceneObject> group = Spawn(
        R"({"rect": {}, "components": [{"type": "ResModuleUtility"}, {"type": "GroupGrayHelper"}, {"type": "UIImage"}],
        "children": [{"rect": {}, "components": [{"type": "UIText", "color": [1, 0, 0]}]}]})");
    const Ref<UIText> text = group->GetComponentInChildren<UIText>();
    group->GetComponent<GroupGrayHelper>()->SetGray(true);
    EXPECT_TRUE(group->GetComponent<UIImage>()->IsGray());
    EXPECT_EQ(text->GetColor(), (Color{0.2075f, 0.2075f, 0.2075f, 1}));
    // A colour set while gray is lost: the group puts back the red it recorded, not this blue.
    text->SetColor(Color::Blue);
    group->GetComponent<GroupGrayHelper>()->SetGray(false);
    EXPECT_FALSE(group->GetComponent<UIImage>()->IsGray());
    EXPECT_EQ(text->GetColor(), Color::Red);
}

TEST_F(FxHelpersTest, TheIntroShowsOnceAndGoesAfterItsVideoWhenAsked)
{
    Bundle("video", {{"film.ogv", Testing::TheoraVideo({Color::Red, Color::Green, Color::Blue})}});
    constexpr const char* intro =
        R"({"components": [{"type": "CGEffect", "m_ShowUI": "u", "m_Vp": "v", "m_Btn": "b"}], "children": [
        {"name": "u", "active": false}, {"name": "b", "active": false},
        {"name": "v", "active": false, "components": [{"type": "VideoPlayer", "clip": "@film"}]}]})";
    const Ref<SceneObject> first = Spawn(intro);
    EXPECT_EQ(Shown(*first), "ubv");
    EXPECT_EQ(Preferences::GetInt("ShowCG"), 1);
    // The stored ShowCG value outlasts the first intro's start, so the second keeps its children
    // hidden.
    const Ref<SceneObject> second = Spawn(intro);
    RunSeconds(1);
    // The first intro outlives its film because nobody asked for its removal. Asserting stops the
    // test before a dead reference is used.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Shown(*second), "");

    SetGlobal("second", second);
    RunLua("local intro = second:GetComponent(CGEffect) intro:ReShowCG() intro:SetToDestroy()");
    // Five frames lie within the film, so the requested removal still has to wait.
    RunFrames(5);
    ASSERT_TRUE(second);
    EXPECT_EQ(Shown(*second), "ubv");
    RunSeconds(1);
    EXPECT_FALSE(second);
}

using ClickEffectTest = Testing::ScreenTest;

TEST_F(ClickEffectTest, TellsOfEachTouchOnceInTheUIRootsSpace)
{
    // Made before Lua defines OnClickScreen, so the name turns up in the log. Another one is made
    // below, yet each touch is expected to give a single call.
    Make<ClickEffect>();
    RunFrames();
    EXPECT_TRUE(Logged("OnClickScreen"));

    RunLua("function OnClickScreen(...) calls[#calls + 1] = ('%.0f,%.0f,%.0f'):format(...) end");
    const Ref<ClickEffect> clicks = Make<ClickEffect>();
    // Goes from the UI root's space through the world to the screen. The component has to undo
    // this, so the numbers put in are those that come out, once the Lua function has rounded them.
    const auto touch = [&](int finger, Vector3 local) {
        Input::FeedTouchDown(finger, RectTransformUtility::WorldToScreenPoint(ui->GetUICamera(),
                                                                              ui->GetUIRoot()->TransformPoint(local)));
    };
    touch(0, {100, -50, 0});
    touch(1, {-20, 30, 0});
    // The fingers stay down for five frames, and a held touch must not be reported again.
    RunFrames(5);
    EXPECT_EQ(TakeCalls(), "100,-50,0 -20,30,0");
    clicks->isShow = false;
    touch(2, {});
    RunFrames();
    EXPECT_EQ(TakeCalls(), "");
}

} // namespace
