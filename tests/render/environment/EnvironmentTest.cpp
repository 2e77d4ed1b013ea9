/*
 * Renders a flat floor from above and checks which colour each weather, fog, lightning, water or
 * fade component leaves on it. The components work through shared state, such as global shader
 * values, the scene's render settings and the camera's flags, so many tests also switch them off
 * and look for the bare floor. Draw moves time on as well as returning the picture, so it counts
 * as a step in the timed tests.
 */
#include "engine/graphics/RenderTexture.h"
#include "render/environment/FogController.h"
#include "render/environment/GlobalLUT.h"
#include "render/environment/LPWEdgeBlend.h"
#include "render/environment/LightningSimulator.h"
#include "render/environment/RainGenerator.h"
#include "render/environment/SnowGenerator.h"
#include "tests/support/Picture.h"

namespace {

using namespace Engine;
using namespace Testing;

/// The camera looks down on a floor from 10 above it.
struct Environment : PictureTest {
    // Has to equal the material colour in the JSON below. White ambient light shows it unchanged,
    // and the expected blends are worked out from it.
    static constexpr Color FloorColor{0.2f, 0.6f, 0.4f, 1};

    Environment()
    {
        LoadSampleShaders();
        RenderSettings::Current().ambientLight = Color::White;
        camera->GetTransform().SetPositionAndRotation({0, 10, 0}, Quaternion::Euler(90, 0, 0));
        Spawn(R"({"components": [{"type": "MeshRenderer", "mesh": "@builtin:Plane",
            "material": {"shader": "@Level", "color": [0.2, 0.6, 0.4]}}]})");
    }
};

TEST_F(Environment, ALookUpTableGradesTheLevel)
{
    const auto negative = New<Texture2D>(4, 2);
    // The table is two tiles of 2 by 2: red runs along a tile, green over the rows and blue from
    // tile to tile, all inverted. Texel 0 is white and texel 7 black, so 0.2, 0.6, 0.4 comes out
    // as 0.8, 0.4, 0.6.
    for (int i = 0; i < 8; ++i)
        negative->SetPixel(i % 4, i / 4, {1.0f - i % 2, 1.0f - i / 4, 1.0f - i / 2 % 2, 1});
    const auto grading = Make<GlobalLUT>();
    grading->LUT = negative;
    EXPECT_THAT(Draw().Center(), Shows({0.8f, 0.4f, 0.6f}));

    grading->SetEnabled(false);
    EXPECT_THAT(Draw().Center(), Shows(FloorColor));
    // The texture stays set globally, so the plain floor above comes from switching the grading
    // off and not from clearing the table.
    EXPECT_EQ(Shader::Globals().GetTexture("global_LUT"), negative);
}

TEST_F(Environment, SnowCoversTheLevelAndFallsFromTheCamera)
{
    const auto bundle = Bundle("weather", {{"Flakes.template.json", "{}"}});
    const char* json = R"({"components": [{"type": "SnowGenerator", "Snowing": "@Flakes", "Snow": "@builtin:White",
        "RelativePosition": [0, 1, 2], "Coverage": 0.5, "Color": [1, 1, 0], "Offset": [3, 4]}]})";
    const auto snow = Spawn(json)->GetComponent<SnowGenerator>();
    const Ref<Transform> flakes = camera->GetTransform().Find("Flakes(Clone)");
    EXPECT_THAT(flakes->LocalPosition(), IsNear({0, 1, 2}));
    snow->RelativeRotation = {0, 30, 0};
    // Half coverage is the mean of floor and snow: (0.2 + 1) / 2, (0.6 + 1) / 2 and (0.4 + 0) / 2.
    EXPECT_THAT(Draw().Center(), Shows({0.6f, 0.8f, 0.2f}));
    EXPECT_THAT(flakes->LocalEulerAngles(), IsNear({0, 30, 0}, 0.1f));
    EXPECT_EQ(Shader::Globals().GetVector("_SnowOffset"), (Vector4{3, 4, 0, 0}));

    // The second generator is still enabled when the first goes off, yet the snow vanishes for
    // both.
    Spawn(json);
    snow->SetEnabled(false);
    EXPECT_THAT(Draw().Center(), Shows(FloorColor)) << "the keyword is not counted";
    EXPECT_FALSE(flakes);
}

TEST_F(Environment, RainRipplesOverTheLevelEvenWithoutDrops)
{
    const auto rain = Make<RainGenerator>();
    const Color wet = Draw().Center();
    // The dry floor has 0.6 in green, so the bound shows that rain darkens it.
    EXPECT_LT(wet.g, 0.57f);
    RunSeconds(0.3f);
    EXPECT_THAT(Draw().Center(), testing::Not(Shows(wet)));
    rain->SetEnabled(false);
    EXPECT_THAT(Draw().Center(), Shows(FloorColor));
}

TEST_F(Environment, TheScenesFogComesBackWithTheLastController)
{
    RenderSettings& scene = RenderSettings::Current();
    scene.fog = true;
    // The scene's fog is on but has no density, so getting it back shows the bare floor, while its
    // mode still tells it from the controllers' fog.
    scene.fogDensity = 0;
    const auto first =
        Spawn(R"({"components": [{"type": "FogController", "Color": [1, 0, 0], "Start": 5, "End": 15}]})");
    // The floor is 10 away, halfway between 5 and 15, so it turns half red.
    EXPECT_THAT(Draw().Center(), Shows({0.6f, 0.3f, 0.2f}));
    const auto second = Spawn(
        R"({"components": [{"type": "FogController", "Color": [0, 0, 1], "Mode": "Exponential", "Density": 9}]})");
    first->SetActive(false);
    // The second controller is still in charge, and exp(-9 * 10) lets nothing of the floor
    // through.
    EXPECT_THAT(Draw().Center(), Shows(Color::Blue));
    second->SetActive(false);
    EXPECT_THAT(Draw().Center(), Shows(FloorColor));
    EXPECT_EQ(scene.fogMode, FogMode::ExponentialSquared);
}

TEST_F(Environment, LightningFadesAlongItsCurveAndWaitsForAsManySecondsAsItHasKeys)
{
    const auto idle = Make<LightningSimulator>();
    const auto storm =
        Spawn(R"({"components": [{"type": "LightningSimulator", "curveSettings": [{"color": [0.8, 0, 0]}]}]})");
    EXPECT_THAT(Draw().At(1, 1), Shows(FloorColor)) << "the flash only begins";
    // The flash is added to the picture: 0.2 plus nearly 0.8 in red, with green and blue
    // untouched.
    EXPECT_THAT(Draw().At(1, 1), Shows({0.99f, 0.6f, 0.4f}));
    RunFrames(28);
    // Half of the flash is left, 0.2 + 0.4. Another corner is sampled to show that it covers more
    // than one spot.
    EXPECT_THAT(Draw().At(62, 62), Shows({0.6f, 0.6f, 0.4f}));
    RunFrames(85);
    EXPECT_THAT(Draw().Center(), Shows(FloorColor));
    // Counting the draws, the floor is bare in frame 117 and lit again in frame 126, so the next
    // flash begins in between.
    RunFrames(8);
    EXPECT_GT(Draw().Center().r, 0.9f);

    storm->SetActive(false);
    idle->SetEnabled(false);
    EXPECT_THAT(Draw().Center(), Shows(FloorColor));
    EXPECT_TRUE(camera->CommandBuffers(CameraEvent::AfterTransparent).empty());
}

TEST_F(Environment, SoftWaterGivesTheCameraADepthTexture)
{
    const auto water =
        Spawn(R"({"position": [0, 1, 0], "components": [{"type": "LPWEdgeBlend"}, {"type": "MeshRenderer",
        "mesh": "@builtin:Plane", "material": {"shader": "@Water", "color": [0, 0, 1], "floats": {"_EdgeBlend": 0.1}}}]})");
    camera->depthTextureMode = DepthTextureMode::MotionVectors;
    EXPECT_THAT(Draw().Center(), Shows(Color::Blue));
    EXPECT_EQ(camera->depthTextureMode, DepthTextureMode::MotionVectors);

    water->GetComponent<Renderer>()->SharedMaterial()->SetFloat("_EdgeBlend", 2);
    // The water lies 1 above the floor, and an _EdgeBlend of 2 makes it half opaque: 0.2 / 2, 0.6
    // / 2 and (0.4 + 1) / 2. The depth flag joins the existing one and does not replace it.
    EXPECT_THAT(Draw().Center(), Shows({0.1f, 0.3f, 0.7f}));
    EXPECT_EQ(camera->depthTextureMode, DepthTextureMode::MotionVectors | DepthTextureMode::Depth);
}

TEST_F(Environment, ABlackFadeComesInHoldsGoesOutAndDeactivatesItsObject)
{
    const auto fade = Spawn(R"({"position": [0, 1, 0], "components": [{"type": "BlackFade"},
        {"type": "MeshRenderer", "mesh": "@builtin:Plane", "material": {"shader": "@builtin:Transparent"}}]})");
    const auto material = fade->GetComponent<Renderer>()->SharedMaterial();
    // The frames add up to 0, 3, 6, 48 and 54. The first entry spells out std::pair because the
    // list takes its element type from it.
    for (const auto& [frames, alpha] : {std::pair{0, 0.0f}, {3, 0.5f}, {3, 1.0f}, {42, 1.0f}, {6, 0.5f}}) {
        RunFrames(frames);
        EXPECT_NEAR(material->MainColor().a, alpha, 1e-3f);
    }
    // Taken without Draw, which would move the fade on. Half white over the floor shows that the
    // component drives the alpha and leaves the material's colour.
    EXPECT_THAT(Picture::OfScreen().Center(), Shows({0.6f, 0.8f, 0.7f}));
    RunFrames(7);
    EXPECT_FALSE(fade->ActiveSelf());

    // With a fade time of 0, alpha jumps from 0 to 1 in one frame. The built-in material itself is
    // changed, so it is read by name.
    const auto sudden = Spawn(R"({"components": [{"type": "BlackFade", "m_FadeTimeF": 0},
        {"type": "MeshRenderer", "material": "@builtin:SpriteMaterial"}]})");
    EXPECT_EQ(Material::BuiltIn("Sprite")->MainColor().a, 0);
    RunFrames();
    EXPECT_EQ(Material::BuiltIn("Sprite")->MainColor().a, 1);
}

} // namespace
