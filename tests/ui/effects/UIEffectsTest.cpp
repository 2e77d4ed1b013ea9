/*
 * Draws effects into a small picture and compares single pixels, then checks components that fit
 * rectangles and markers to the screen by reading their transforms. The picture tests build their
 * scene from JSON, draw, change one thing and draw again, so the difference shows what the effect
 * did. Several effects act only after a delay or in the next frame, so the frames run between the
 * steps are part of each test. The fitting tests change the display size before they spawn
 * anything.
 */
#include "engine/device/Screen.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/ui/graphics/RawImage.h"
#include "tests/support/Finger.h"
#include "tests/support/Picture.h"
#include "tests/support/ScreenTest.h"
#include "ui/effects/MeshMask.h"
#include "ui/effects/SmoothMask.h"
#include "ui/effects/UIAmplitude.h"
#include "ui/effects/UIGlow.h"
#include "ui/effects/UIParticalsCamera.h"
#include "ui/fitting/AutoAdjustGrid.h"

using namespace Engine;
using namespace Testing;

namespace {

// The members are made in the order they are declared, before the constructor's body runs, so the
// canvas already exists when it gets its name.
class UIEffectsTest : public PictureTest {
public:
    UIEffectsTest() { canvas->Owner().name = "UIRoot"; }

    Ref<AssetBundle> shaders = LoadSampleShaders();
    Ref<RectTransform> canvas = MakeCanvas();
};

TEST_F(UIEffectsTest, ASmoothMaskFadesItsChildrenTowardItsEdges)
{
    // The window is 48 wide around pixel 32 and covers 8 to 56. The first number of the offsets
    // lowers its top edge by 8, from 56 to 48, and the third of the smooth widths makes the left
    // side fade in over 17 pixels.
    const auto mask = Spawn(R"({"name": "Window", "rect": {"sizeDelta": [48, 48]}, "components": [
        {"type": "SmoothMask", "imageMaskShader": "@SoftMask", "m_OffsetRect": [8, 0, 0, 0], "m_SmoothRect": [0, 0, 17, 0]}],
        "children": [{"name": "Sheet", "rect": {"sizeDelta": [100, 80], "anchoredPosition": [5, 0]}, "components": [{"type": "Image"}]}]})",
                            canvas);
    EXPECT_THAT(TakeLog(LogKind::Error),
                ::testing::ElementsAre("<SmoothMask> 缺少资源管理器ResModuleUtility, 名称：Window(Clone)"));
    // Without a resource loader the mask logs an error and masks nothing, so the sheet, wider than
    // the window, shows at pixel 2 as well.
    EXPECT_THAT(Draw().At(2, 32), Shows(Color::White));

    // The loader is added while the object is off, so that it is there when the mask is enabled
    // again and looks for it.
    mask->SetActive(false);
    mask->AddComponent(*TypeInfo::Find("ResModuleUtility"));
    mask->SetActive(true);
    const Picture picture = Draw();
    // The middle of pixel 16 is 8.5 into the fade of 17, hence half bright; pixel 26 lies behind
    // the fade. The pairs after it stand on both sides of each edge: 7 and 8 at the left and
    // below, 55 and 56 at the right, 47 and 48 above.
    EXPECT_THAT(picture.At(16, 32), Shows(Color::Gray));
    for (const auto& [x, y] : {std::pair{26, 32}, {55, 32}, {32, 8}, {32, 47}})
        EXPECT_THAT(picture.At(x, y), Shows(Color::White)) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{7, 32}, {56, 32}, {32, 7}, {32, 48}})
        EXPECT_THAT(picture.At(x, y), Shows(Color::Black)) << x << ", " << y;

    // Nothing is compared after this: the mask just has to get through two frames with one of its
    // graphics gone.
    Destroy(mask->GetTransform().Find("Sheet")->Owner());
    RunFrames(2);
}

TEST_F(UIEffectsTest, AMeshMaskClipsAfterItsDelayAndOnce)
{
    const auto mask =
        Spawn(R"({"rect": {"sizeDelta": [2, 2], "anchoredPosition": [1, 0]}, "components": [{"type": "MeshMask"}]})")
            ->GetComponent<MeshMask>();
    const Ref<Renderer> quad = Quad({}, {8, 8}, Color::Red);
    quad->SharedMaterial()->SetShader(shaders->Load<Shader>("MeshClip"));
    // The quad has to be below the mask, with a shader that can clip, for the mask to act on it.
    quad->GetTransform().SetParent(mask->GetTransform());
    mask->Refresh();
    RunSeconds(0.15f);
    mask->Refresh();
    // 0.15 seconds after the first Refresh the quad is still drawn whole. The clip shows only in
    // the second picture, 0.5 seconds after that call.
    EXPECT_THAT(Draw().AtWorld({0.5f, 0, 0}), Shows(Color::Red));
    RunSeconds(0.05f);
    mask->GetTransform().SetLocalScale(Vector3::One * 2);
    RunSeconds(0.3f);
    const Picture picture = Draw();
    EXPECT_THAT(picture.AtWorld({0.5f, 0, 0}), Shows(Color::Black));
    EXPECT_THAT(picture.AtWorld({2.5f, 0, 0}), Shows(Color::Red));
    EXPECT_THAT(picture.AtWorld({2.5f, 1.5f, 0}), Shows(Color::Black));
}

TEST_F(UIEffectsTest, AWaveIsDrawnOnACopyAndTravels)
{
    const auto wave =
        Spawn(R"({"rect": {}, "components": [{"type": "RawImage"}, {"type": "UIAmplitude", "HPrecent": 0.25,
        "CurSwingPrecent": 0.25, "CurSwingCycle": 0.3926991, "outlineWidth": 2, "outlineColor": "#FF0000"}]})",
              canvas)
            ->GetComponent<UIAmplitude>();
    const auto flask = New<Texture2D>(32, 16, TextureFormat::RGB24);
    flask->SetPixels(std::vector(32 * 16, Color::Blue));
    wave->CurRawImage = wave->GetComponent<RawImage>();
    wave->ShowTexture = flask;
    // Reads 16 rows from the bottom up at column x of the image, which stands centred at its
    // texture's size, 32 by 16: '#' is the blue filling, '-' the red outline, a space neither.
    const auto column = [](int x) {
        const Picture picture = Draw();
        std::string rows;
        for (int y = 24; y < 40; ++y)
            rows += picture.At(16 + x, y).r > 0.5f ? '-' : picture.At(16 + x, y).b > 0.5f ? '#' : ' ';
        return rows;
    };
    wave->DrawBoDongAnim();
    // The cycle is a sixteenth of a turn, pi / 8, for each column, so column 4 is a quarter turn
    // along and at the crest. The swing of 0.25 is 4 of 16 rows, hence 10 blue rows against 6.
    EXPECT_EQ(column(0), "######---       ");
    EXPECT_EQ(column(4), "##########---   ");
    // A level above 1 fills the column and leaves the outline in the top row. The texture that was
    // given is still blue in that row, since the wave is drawn on a copy.
    wave->HPrecent = 5;
    EXPECT_EQ(column(0), "###############-");
    EXPECT_EQ(flask->GetPixel(0, 15), Color::Blue);

    // An eighth of a turn for each loop of half a second.
    wave->ShowTexture = flask;
    wave->HPrecent = 0.25f;
    wave->AnimTime = 0.5f;
    wave->CurXiangWei = Math::Pi / 4 / 32;
    wave->DrawBoDongAnim();
    // One second is two loops and so a quarter of a turn: column 0 goes from the middle of the
    // swing to its trough, 6 - 4 = 2 blue rows.
    RunSeconds(1);
    EXPECT_EQ(column(0), "##---           ");
}

TEST_F(UIEffectsTest, AParticleCameraFillsItsImageAtAnySize)
{
    camera->backgroundColor = Color::Blue;
    const auto view = Spawn(R"({"rect": {"sizeDelta": [0, 0]}, "components": [{"type": "UIParticalsCamera"}]})", canvas)
                          ->GetComponent<UIParticalsCamera>();
    RunFrames(2);
    // An empty rectangle gets no render texture. One appears once the rectangle has a size, and
    // then in exactly that size.
    EXPECT_FALSE(view->m_Rt);
    view->m_UIParticalsCamera->backgroundColor = Color::Black;
    Quad({32, 32, 5}, {2, 2}, Color::Red);
    RectTransform::Of(*view)->SetSizeDelta({48, 32});
    const Picture picture = Draw();
    EXPECT_EQ(view->m_Rt->Size(), (Vector2{48, 32}));
    EXPECT_THAT(picture.At(37, 37), Shows(Color::Red));
    // The main camera's blue shows where the particle camera drew only its black background.
    EXPECT_THAT(picture.At(40, 32), Shows(Color::Blue)) << "black is see-through";
}

TEST_F(UIEffectsTest, TheUIGlowUsesItsChildCamera)
{
    const auto glow = Spawn(R"({"position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 4, "depth": 1},
        {"type": "UIGlow", "blurMaterial": "@GlowBlurMaterial", "composeMaterial": "@GlowComposeMaterial",
         "downsampleMaterial": "@GlowDownsampleMaterial", "composeMaxMaterial": "@GlowComposeMaxMaterial"}],
        "children": [{"components": [{"type": "Camera", "enabled": false}]}]})")
                          ->GetComponent<UIGlow>();
    Quad({}, {2, 2}, Color::Red);
    glow->Close();
    // The picture with the effect closed is the measure for the one with it open. More than 20
    // pixels have to differ, so a glow that changes nothing fails.
    const Picture plain = Draw();
    glow->Open();
    EXPECT_GT(Draw().CountDifferences(plain), 20);
    // The effect uses the child camera that is there, even though it is disabled, and adds no
    // second one.
    EXPECT_EQ(glow->GetTransform().ChildCount(), 1);
}

TEST_F(UIEffectsTest, AGridKeepsItsTileSize)
{
    const Ref<Renderer> floor = Quad({}, {8, 3}, Color::White);
    floor->Owner().AddComponent<AutoAdjustGrid>();
    RunFrames();
    // One tile covers 2 units, so a floor of 8 by 3 repeats it 4 and 1.5 times and the tiles stay
    // square.
    EXPECT_EQ(floor->SharedMaterial()->GetTextureScale("_MainTex"), (Vector2{4, 1.5f}));
}

using FittingTest = ScreenTest;

TEST_F(FittingTest, RectanglesFitTheScreensShape)
{
    // FullScreen enlarges 1080 by 1920 by the larger of two ratios: on 1080 by 2400 that is 2400 /
    // 1920 = 1.25, giving 1350 by 2400. With a manual width of 540 it is 1080 / 540 = 2, giving
    // 2160 by 3840, plus the offset of 4. The members with defaults describe a rectangle that is
    // left alone. The component text opens with the quoted type name and may go on with fields.
    const struct {
        Vector2Int screen;
        std::string component;
        Vector2 size = {100, 100};
        float scale = 1;
        Vector2 position = {};
    } cases[] = {
        {{1080, 2400}, R"("FullScreen")", {1350, 2400}},
        {{1080, 2400}, R"("FullScreen", "_keepAspect": false)", {1080, 2400}},
        {{1080, 2400},
         R"("FullScreen", "_manualSet": true, "_manualWidth": 540, "_manualHeight": 2400, "_offsetWidth": 4)",
         {2164, 3840}},
        {{1080, 2400}, R"("FullScreen", "_method": "Scale")", {100, 100}, 1.25f},
        {{1080, 2400}, R"("FullScreen", "_showWidth": 0)"},
        {{1920, 1080}, R"("BgFull")"},
        {{2400, 1080}, R"("BgFull")", {100, 100}, 1.25f},
        {{1536, 2048}, R"("UIRepos", "m_ResetPos": [5, 6, 0])", {100, 100}, 1, {0, 6}},
        {{1080, 2400}, R"("UIRepos", "m_ResetPos": [5, 6, 0])"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.component);
        // The size is set and a frame run before the rectangle is spawned, so the component starts
        // on the new screen and not on that of the previous case.
        Screen::SetDisplaySize(each.screen.x, each.screen.y);
        RunFrames();
        const auto rect = RectTransform::Of(
            *Spawn(R"({"rect": {}, "components": [{"type": )" + each.component + "}]}", ui->GetUIRoot()));
        RunFrames();
        EXPECT_EQ(rect->SizeDelta(), each.size);
        EXPECT_FLOAT_EQ(rect->LocalScale().x, each.scale);
        EXPECT_EQ(rect->AnchoredPosition(), each.position);
    }
}

TEST_F(FittingTest, AMarkerFollowsItsTargetWhilePlaying)
{
    // A height of 128 units makes one unit 10 wide on the canvas, and the far camera's 640 makes
    // it 2. The target at (3, 4) with an offset of (0, 5) therefore puts the marker at (30, 45),
    // at once and without a frame.
    Spawn(
        R"({"tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 64}]})");
    Spawn(
        R"({"name": "FarCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 320}]})");
    const auto target = Spawn(R"({"position": [3, 4, 0]})");
    const auto holder = Spawn(
        R"({"rect": {}, "children": [{"name": "Marker", "rect": {}, "components": [{"type": "WorldPostionToUI"}]}]})",
        ui->GetUIRoot());
    SetGlobal("target", target);
    SetGlobal("holder", holder);
    const Transform& marker = *holder->GetTransform().Find("Marker");
    RunLua("marker = holder:GetComponentInChildren(WorldPostionToUI) marker:Play(target, Vector2(0, 5))");
    EXPECT_THAT(marker.LocalPosition(), IsNear({30, 45, 0}));

    // A stopped marker stays where it was although its target moves. Play() without arguments
    // takes up the former target and offset: -1 * 10 and 0 + 5.
    RunLua("marker:Stop() target.transform.position = Vector3(-1, 0, 0)");
    RunFrames();
    EXPECT_THAT(marker.LocalPosition(), IsNear({30, 45, 0}));
    RunLua("marker:Play()");
    RunFrames();
    EXPECT_THAT(marker.LocalPosition(), IsNear({-10, 5, 0}));

    // By camera name there is no offset: -1 * 2 = -2. A name that finds no camera leaves the
    // marker as it was.
    RunLua("marker:PlayByCamName(target.transform, 'Far') marker:PlayByCamName(target.transform, 'Absent')");
    EXPECT_THAT(marker.LocalPosition(), IsNear({-2, 0, 0}));
    // A missing target only has to survive the call and the frame after it.
    RunLua("marker:Play(nil, Vector2(1, 1))");
    RunFrames();
}

} // namespace
