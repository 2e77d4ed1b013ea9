/*
 * Draws an emitting square and a dim one, first plain and then through an image effect, and
 * compares pixels near their edges. An effect is put on a new camera or spawned in the scene; when
 * it ends, the picture, the pooled textures and the GPU's objects have to go back. The view spans
 * 8 units on 128 pixels, so a unit is 16 pixels and world x lies at (x + 4) / 8 of the width.
 * Quality level, HDR and device abilities are shared settings that decide whether bloom runs.
 */
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/PostProcessVolume.h"
#include "foundation/config/AppConst.h"
#include "render/image/CameraCotroller_FocusBlur.h"
#include "render/image/DOFAdjustor.h"
#include "render/image/Glow.h"
#include "render/image/MobileBloom.h"
#include "render/image/RadialBlur.h"
#include "tests/support/Picture.h"
#include "ui/screens/UIManager.h"

namespace {

using namespace Engine;
using namespace Testing;

/// A bright square on the left and a dim one on the right.
struct ImageEffects : PictureTest {
    ImageEffects()
    {
        // The quads are member initialisers and exist before this body runs.
        Screen::SetDisplaySize(128, 128);
        AppConst::Prepare();
        LoadSampleShaders();
    }

    /// Replaces the camera by one with these further components.
    template <class T>
    Ref<T> WithCamera(const std::string& components)
    {
        DestroyNow(camera->Owner());
        // The text is pasted after the Camera entry, so it must not end in a comma. The view has
        // to match that of the camera it replaces, because ExpectRestored accepts no differing
        // pixel.
        camera = Spawn(R"({"tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera",
            "orthographic": true, "orthographicSize": 4, "backgroundColor": [0, 0, 0]}, )" +
                       components + "]}")
                     ->GetComponent<Camera>();
        return camera->GetComponent<T>();
    }

    /// Once the pool has let go of its textures, the picture and the GPU's objects are as before the effect.
    void ExpectRestored(const Picture& plain, int objectsWithEffect)
    {
        RunSeconds(0.5f);
        EXPECT_EQ(Draw().CountDifferences(plain), 0);
        EXPECT_EQ(RenderTexture::TemporaryCount(), 0);
        // The count passed in is taken while the effect still holds its textures, and at least
        // four objects must be gone since.
        EXPECT_LE(Gl::GlObject::LiveCount(), objectsWithEffect - 4);
    }

    Ref<Renderer> bright = Quad({-2, 0, 0}, {2, 2}, Color::White, "Lit");
    Ref<Renderer> dim = Quad({2, 0, 0}, {2, 2}, Color::White, "Lit");
    // The squares end at y 1, so this is 0.3 or about five pixels outside, and light found here
    // comes from the effect.
    static constexpr Vector3 BesideBright{-2, 1.3f, 0};
    static constexpr Vector3 BesideDim{2, 1.3f, 0};

    // Blue is 0, which tells emitted light from the white surface.
    void SetUp() override { bright->SharedMaterial()->SetColor("_Emission", {1, 0.6f, 0, 1}); }
};

TEST_F(ImageEffects, BloomBleedsOnlyWhatIsBright)
{
    const Picture plain = Draw();
    const auto bloom = WithCamera<MobileBloom>(R"({"type": "MobileBloom", "bloomShader": "@Bloom"})");
    const Picture bloomed = Draw();
    EXPECT_GT(bloomed.AtWorld(BesideBright).r, 0.15f);
    EXPECT_THAT(bloomed.AtWorld(BesideDim), Shows(Color::Black));
    EXPECT_EQ(bloom->rtFormat, RenderTextureFormat::RGB565);
    EXPECT_EQ(bloom->BloomMaterial->GetFloat("_OffsetValue"), 3);

    // A negative blurNumber must still draw; the offset then ends at 1 instead of 3.
    bloom->blurNumber = -2;
    for (const auto& [level, divisor] : {std::pair{1, 8.0f}, {2, 4.0f}, {3, 2.0f}}) {
        AppConst::graphicShader = level;
        Draw();
        // The first value is 4.5 over the level's divisor: 0.5625 at level 1, 1.125 at 2 and 2.25
        // at 3.
        EXPECT_EQ(bloom->BloomMaterial->GetVector("_Parameter"), (Vector4{4.5f / divisor, 0, 2.2f, 0.75f}));
    }
    EXPECT_EQ(bloom->BloomMaterial->GetFloat("_OffsetValue"), 1);

    const int objects = Gl::GlObject::LiveCount();
    // A bloom that is already running passes the picture on unchanged at level 0 and stays
    // enabled, unlike one that starts at this level.
    AppConst::graphicShader = 0;
    ExpectRestored(plain, objects);
    EXPECT_TRUE(bloom->Enabled());
}

TEST_F(ImageEffects, BloomDisablesItselfWhereItCannotRun)
{
    // Builds a new camera for each call, so that the checks made at the start run again.
    const auto staysOn = [&](const std::string& fields) {
        return WithCamera<MobileBloom>(R"({"type": "MobileBloom")" + fields + "}")->Enabled();
    };
    const std::string shader = R"(, "bloomShader": "@Bloom")";
    EXPECT_TRUE(staysOn(shader));
    EXPECT_FALSE(staysOn(""));
    EXPECT_FALSE(staysOn(shader + R"(, "intensity": 0)"));
    AppConst::graphicShader = 0;
    EXPECT_FALSE(staysOn(shader));
    // Back to a level that allows bloom, so the refusal below comes from the device.
    AppConst::graphicShader = 1;
    Device::Current().supportsImageEffects = false;
    EXPECT_FALSE(staysOn(shader));
    // Nothing has been drawn, and deciding whether to run must not create a context either.
    EXPECT_FALSE(Graphics::HasContext());
}

TEST_F(ImageEffects, TheQualityLevelSwitchesTheUiCamerasHdrWhichBloomNeeds)
{
    Spawn(R"({"name": "UIRoot", "children": [{"name": "UICamera", "components": [{"type": "Camera"}]}]})");
    const auto uiCamera = Make<UIManager>()->GetUICamera();
    const char* bloom = R"({"components": [{"type": "MobileBloom", "bloomShader": "@Bloom"}]})";
    GraphicQuality::Init();
    GraphicQuality::SetQuality("1");
    EXPECT_TRUE(uiCamera->allowHDR);
    EXPECT_TRUE(Spawn(bloom)->GetComponent<MobileBloom>()->Enabled());
    // The bloom spawned after this refuses to run, although the quality is not set again.
    GraphicQuality::SetGraphicHDR(false);
    EXPECT_FALSE(uiCamera->allowHDR);
    EXPECT_FALSE(Spawn(bloom)->GetComponent<MobileBloom>()->Enabled());
}

TEST_F(ImageEffects, GlowSurroundsWhatEmitsAndKeepsItsTexturesUntilDestroyed)
{
    const Picture plain = Draw();
    const auto glow = WithCamera<Glow>(R"({"type": "Glow", "glowOnly": "@GlowOnly", "blurMaterial": "@GlowBlurMaterial",
        "composeMaterial": "@GlowComposeMaterial", "downsampleMaterial": "@GlowDownsampleMaterial",
        "composeMaxMaterial": "@GlowComposeMaxMaterial", "outerStrength": 0.3})");
    const Picture added = Draw();
    EXPECT_GT(added.AtWorld(BesideBright).r, 0.15f);
    EXPECT_LT(added.AtWorld(BesideBright).b, 0.02f);
    EXPECT_THAT(added.AtWorld(BesideDim), Shows(Color::Black));
    // Three textures are held in any case and two more for each of two levels. The narrow view
    // below leaves just the three.
    EXPECT_EQ(RenderTexture::TemporaryCount(), 3 + 2 * 2);

    glow->blendMode = Glow::BlendMode::Screen;
    // Screen blending gives a + b - a * b, which cannot exceed the sum; the margin is for
    // rounding.
    EXPECT_LT(Draw().AtWorld({-2, 0, 0}).g, added.AtWorld({-2, 0, 0}).g + 0.001f);
    const auto cover = Quad({-2, 0, -1}, {3, 3}, Color::Black);
    EXPECT_THAT(Draw().AtWorld({-2, 0, 0}), Shows(Color::Black)) << "what is hidden does not glow";
    DestroyNow(cover);

    camera->SetPixelRect({0, 0, 15, 128});
    // The textures are kept between frames, so the new view size needs them built again.
    glow->InitTexture();
    Draw();
    EXPECT_EQ(RenderTexture::TemporaryCount(), 3) << "too narrow for levels";
    // The full view has to be back before the comparison with the plain picture.
    camera->rect = {0, 0, 1, 1};

    const int objects = Gl::GlObject::LiveCount();
    DestroyNow(glow);
    ExpectRestored(plain, objects);
}

TEST_F(ImageEffects, ARadialBlurRampsUpHoldsAndRampsBackEvenWithoutItsObject)
{
    const Picture plain = Draw();
    const auto blur = Spawn(R"({"position": [2, 0, 0], "components": [
        {"type": "RadialBlur", "_material": "@RadialBlurMaterial", "_isPlay": true, "_time": 0.3}]})")
                          ->GetComponent<RadialBlur>();
    // Keeps the material within reach, since blur is dead once its object is destroyed.
    const Ref<Material> material = blur->_material;
    Graphics::SetDrawEveryFrame(true);
    RunFrames();
    // The ramp adds a tenth of the full 0.05 per frame. The centre is the object's place on
    // screen: x 2 gives (2 + 4) / 8 = 0.75.
    EXPECT_FLOAT_EQ(material->GetFloat("_BlurFactor"), 0.005f);
    EXPECT_EQ(material->GetVector("_BlurCenter"), (Vector4{0.75f, 0.5f, 0, 0}));

    DestroyNow(blur->Owner());
    RunFrames(10);
    // This is 0.4 beyond the square's left edge, on the side away from the centre, where the smear
    // reaches.
    EXPECT_GT(Draw().AtWorld({-3.4f, 0, 0}).r, 0.2f);
    EXPECT_FLOAT_EQ(material->GetFloat("_BlurFactor"), 0.05f);
    EXPECT_FLOAT_EQ(material->GetFloat("_LerpFactor"), 0.5f);
    EXPECT_EQ(material->GetFloat("_TimeChage"), 1);
    EXPECT_EQ(material->GetVector("_BlurCenter").x, 0.75f);

    RunFrames(22);
    const float left = material->GetFloat("_TimeChage");
    EXPECT_THAT(left, testing::AllOf(testing::Gt(0.4f), testing::Lt(0.9f)));
    // On the way out the strength follows _TimeChage, give or take a fourteenth of the full value.
    EXPECT_NEAR(material->GetFloat("_BlurFactor"), 0.05f * left, 0.05f / 14);
    const int objects = Gl::GlObject::LiveCount();
    RunFrames(20);
    EXPECT_EQ(material->GetFloat("_TimeChage"), 0);
    ExpectRestored(plain, objects);
}

TEST_F(ImageEffects, ARadialBlurStopsAtOnceWhenSwitchedOff)
{
    const Picture plain = Draw();
    const auto blur = Spawn(R"({"components": [
        {"type": "RadialBlur", "_material": "@RadialBlurMaterial", "_isPlay": true, "downSampleFactor": 99}]})")
                          ->GetComponent<RadialBlur>();
    Graphics::SetDrawEveryFrame(true);
    RunFrames(8);
    EXPECT_GT(Draw().CountDifferences(plain), 0);
    // There is no ramp here: the very next picture has to equal the plain one.
    blur->_isPlay = false;
    EXPECT_EQ(Draw().CountDifferences(plain), 0);
}

TEST_F(ImageEffects, TheFocusBlurKeepsItsCentreSharp)
{
    const Picture plain = Draw();
    const auto blur = WithCamera<CameraCotroller_FocusBlur>(
        R"({"type": "CameraCotroller_FocusBlur", "mat": "@FocusBlurMaterial", "_center": [0.75, 0.5]})");
    const Picture blurred = Draw();
    // The centre is at world x 2, on the dim square. Far from it, light leaks past the edge at -3,
    // while 0.1 above the dim square stays black.
    EXPECT_GT(blurred.AtWorld({-3.3f, 0, 0}).r, 0.2f);
    EXPECT_THAT(blurred.AtWorld({2, 1.1f, 0}), Shows(Color::Black));

    const int objects = Gl::GlObject::LiveCount();
    blur->mat = nullptr;
    ExpectRestored(plain, objects);
}

TEST_F(ImageEffects, DepthOfFieldBlursWhatIsOutOfFocus)
{
    // The camera is at z -10, so this square is now 2 away and the other 10. The view is
    // orthographic, so its size on screen stays the same.
    dim->GetTransform().SetPosition({2, 0, -8});
    Quad({0, 0, 0.1f}, {8, 8}, Color::Black);
    const Picture plain = Draw();
    const auto adjustor = WithCamera<DOFAdjustor>(R"({"type": "PostProcessVolume", "profile": {"depthOfField": {}}},
        {"type": "DOFAdjustor", "focusDistance": 10, "aperture": 1, "focalLength": 200})");
    // Just inside the top edge at y 1, where a blur mixes in the black around it and darkens the
    // sample.
    const Vector3 edge{0, 0.97f, 0};
    const Picture farFocus = Draw();
    EXPECT_THAT(farFocus.AtWorld(edge.WithX(-2)), Shows(plain.AtWorld(edge.WithX(-2))));
    EXPECT_LT(farFocus.AtWorld(edge.WithX(2)).r, 0.3f);

    adjustor->focusDistance = 2;
    const Picture nearFocus = Draw();
    // Blue is read because the emission adds only red and green to this square.
    EXPECT_LT(nearFocus.AtWorld(edge.WithX(-2)).b, 0.3f);
    EXPECT_THAT(nearFocus.AtWorld(edge.WithX(2)), Shows(plain.AtWorld(edge.WithX(2))));

    const int objects = Gl::GlObject::LiveCount();
    // The adjustor stays behind without its volume and has to bear that in the draws that follow.
    DestroyNow(camera->GetComponent<PostProcessVolume>());
    ExpectRestored(plain, objects);
}

} // namespace
