/*
 * Drives a RenderEffectController on a spawned model and checks what its effects leave in the
 * material, on the screen and in the callbacks. The fixture shares one controller with Lua, so an
 * effect can be started from either side; the tests then step frames and read `_Alpha`,
 * `_RimPower` or the main colour back. Much of it counts callbacks: one for a start that finishes,
 * is stopped or is refused, and none for a start that throws. Sixty frames make one second here.
 */
#include "render/materials/RenderEffectController.h"
#include "engine/graphics/RenderSettings.h"
#include "tests/support/Picture.h"

namespace {

using namespace Engine;
using namespace Testing;
using enum ERenderEffect;

struct MaterialEffects : PictureTest {
    MaterialEffects()
    {
        LoadSampleShaders();
        RenderSettings::Current().ambientLight = Color::White;
        // The body starts blue with an alpha of 0.8, so a fade has both a colour and an opacity to
        // move away from. The second child has a renderer without a material, which
        // RefreshController has to cope with.
        const auto model = Spawn(R"({"components": [{"type": "RenderEffectController"}], "children": [
            {"name": "Body", "scale": [6, 6, 6], "components": [{"type": "MeshRenderer", "mesh": "@builtin:Sphere",
                "material": {"shader": "@Model", "color": [0, 0, 1, 0.8], "textures": {"_SkinMask": "@builtin:White"}}}]},
            {"name": "Bare", "components": [{"type": "MeshRenderer"}]}]})");
        controller = model->GetComponent<RenderEffectController>();
        controller->RefreshController();
        material = model->GetComponentInChildren<Renderer>()->GetMaterial();
        Lua().Globals().Set("controller", controller);
    }

    Ref<RenderEffectController> controller;
    Ref<Material> material;
    int calls = 0;
    Action count = [this] { ++calls; };
    const RenderBaseEffect::Data toRed{0.5f, Color{1, 0, 0, 0}};
};

TEST_F(MaterialEffects, AScriptFadesTheModelOutAndHearsOnce)
{
    Lua().DoString("done = 0 controller:StartEffect(3, function() done = done + 1 end, {0.5, Color(1, 0, 0, 0)})");
    RunFrames(15);
    // Fifteen frames are 0.25 s of the 0.5 s fade, so blue is halfway to red and the opacity
    // halfway from 0.8 to 0. The opacity lives in `_Alpha`, while the main colour's own alpha
    // reads 1.
    EXPECT_THAT(material->MainColor(), Shows({0.5f, 0, 0.5f}));
    EXPECT_EQ(material->MainColor().a, 1);
    EXPECT_NEAR(material->GetFloat("_Alpha"), 0.4f, 1e-3f);

    controller->isPause = true;
    RunFrames(30);
    const Picture half = Picture::OfScreen();
    EXPECT_NEAR(material->GetFloat("_Alpha"), 0.4f, 1e-3f);
    controller->isPause = false;

    EXPECT_TRUE(RunUntil([&] { return Lua().Evaluate<int>("return done") == 1; }, 18));
    // The callback comes before the controller lets go of the effect, so NoEffectUpdate turns true
    // only after the next Draw.
    EXPECT_FALSE(controller->NoEffectUpdate());
    const Picture gone = Draw();
    EXPECT_TRUE(controller->NoEffectUpdate());
    EXPECT_THAT(gone.Center(), Shows(Color::Black));
    // At an `_Alpha` of 0.4 the sphere fills about 40 per cent of the pixels in its disc of radius
    // 24, so 0.4 × π × 576, about 724 pixels, differ from the empty picture.
    EXPECT_NEAR(half.CountDifferences(gone), 0.4f * Math::Pi * 24 * 24, 40);
    EXPECT_EQ(Lua().Evaluate<int>("return done"), 1);
}

TEST_F(MaterialEffects, AFadeOfNoTimeEndsInItsFirstUpdate)
{
    Lua().DoString("controller:StartEffect(2, function() done = true end, {0, 3})");
    EXPECT_GT(Draw().AtWorld({2.8f, 0, 0}).g, 0.5f);
    EXPECT_EQ(material->GetFloat("_RimPower"), 3);
    EXPECT_TRUE(Lua().Evaluate<bool>("return done"));
}

TEST_F(MaterialEffects, AStartThatCannotRunCallsBackAtOnce)
{
    controller->StartEffect(AlphaFadeEffect, nullptr, toRed);
    // Each of these starts is refused and calls back before StartEffect returns. AlphaFadeEffect
    // is already running, 77 is no known kind, and the last two are one item short:
    // LightFadeEffect needs two and Skinffect four.
    const std::pair<ERenderEffect, RenderBaseEffect::Data> cases[] = {
        {AlphaFadeEffect, toRed},   {DissolveEffect, toRed},   {RimLightEffect, toRed},
        {ERenderEffect(77), toRed}, {LightFadeEffect, {1.0f}}, {Skinffect, {"red", "red", "red"}}};
    for (const auto& [kind, data] : cases) {
        controller->StartEffect(kind, count, data);
        EXPECT_EQ(std::exchange(calls, 0), 1);
    }
    RunSeconds(1);
    EXPECT_EQ(material->MainColor(), Color::Red);

    // An item of the wrong type throws instead, leaving nothing started and nothing called.
    EXPECT_ANY_THROW(controller->StartEffect(AlphaFadeEffect, count, {1.0f, 1.0f}));
    EXPECT_ANY_THROW(controller->StartEffect(LightFadeEffect, count, {"soon", 1.0f}));
    EXPECT_TRUE(controller->NoEffectUpdate());
    EXPECT_EQ(calls, 0);
}

TEST_F(MaterialEffects, StoppingOrDisablingCallsBackOnceAndEffectsAreReused)
{
    const auto startAndStop = [&] {
        controller->StartEffect(AlphaFadeEffect, count, toRed);
        RunFrames(2);
        controller->StopEffect(AlphaFadeEffect);
        controller->StopEffect(AlphaFadeEffect);
    };
    startAndStop();
    // Counting begins after a first round, because the second has to reuse the stopped effect
    // without allocating.
    const AllocationCounter allocations;
    startAndStop();
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(calls, 2);

    controller->StartEffect(AlphaFadeEffect, count, toRed);
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(controller->NotReady());
}

TEST_F(MaterialEffects, ACallbackMayDoAnythingToTheController)
{
    const std::function<void()> deeds[] = {
        [&] { controller->StopEffect(AlphaFadeEffect); }, [&] { controller->StopEffect(LightFadeEffect); },
        [&] { controller->RefreshController(); },         [&] { controller->Owner().SetActive(false); },
        [&] { DestroyNow(controller->Owner()); },
    };
    // Every round first reactivates the object and refreshes the controller to undo the previous
    // deed. Destroying the owner has no undo, so that deed is last.
    for (const auto& deed : deeds) {
        controller->Owner().SetActive(true);
        controller->RefreshController();
        controller->StartEffect(LightFadeEffect, count, {0.05f, 1.0f});
        controller->StartEffect(AlphaFadeEffect, [&] { ++calls, deed(); }, {0.0f, Color::Red});
        // The light fade's 0.05 s is three frames, so eight are enough for both effects. Each must
        // call back once, whether it finishes or is cut short by the other's deed.
        RunFrames(8);
        EXPECT_EQ(std::exchange(calls, 0), 2);
    }
}

TEST_F(MaterialEffects, AFadeRestartedFromItsOwnCallbackRunsItsFullCourse)
{
    const Action restart = [&] {
        controller->StopEffect(LightFadeEffect);
        controller->StartEffect(LightFadeEffect, count, {1.0f, 6.0f});
    };
    controller->StartEffect(LightFadeEffect, restart, {0.0f, 0.0f});
    // The first frame ends the empty fade and starts the new one; the other 30 are half of its
    // second, which takes 0 to 3 on the way to 6.
    RunFrames(31);
    EXPECT_NEAR(material->GetFloat("_RimPower"), 3, 0.01f);
}

TEST_F(MaterialEffects, ASkinSetsTheColoursThatParseAndNeverCallsBack)
{
    material->SetMainColor(Color::White);
    controller->StartSkinEffect("#00ff00", "nonsense", "", "#12");
    EXPECT_THAT(Draw().Center(), Shows(Color::Green));
    EXPECT_EQ(material->GetColor("_Color1"), Color::White);

    RunFrames();
    controller->StartEffect(Skinffect, count, {"red", "red", "red", "red"});
    RunFrames(3);
    EXPECT_EQ(material->GetColor("_Color3"), Color::Red);
    EXPECT_EQ(calls, 0);
}

} // namespace
