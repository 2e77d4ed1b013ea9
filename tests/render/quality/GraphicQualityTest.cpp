/*
 * Checks how a quality level is chosen, applied, saved and read back, and how the screen, cameras
 * and textures are sized. Init takes the level from the settings file or, failing that, from the
 * device's memory; SetQuality changes it for the session, and WriteGraphic alone puts it on disk.
 * Other tests cover resolution limits, switches thrown from Lua, the processor name and components
 * that adapt to the screen. Much of the state is global, such as AppConst, Screen and Device, so
 * each test sets what it depends on first.
 */
#include "render/quality/GraphicQuality.h"
#include "engine/core/Files.h"
#include "engine/device/Application.h"
#include "engine/device/Preferences.h"
#include "engine/device/Screen.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/RenderTexture.h"
#include "foundation/config/AppConst.h"
#include "render/crowd/FakeShadow.h"
#include "render/quality/AdvCamRect.h"
#include "render/quality/GraphicsHelper.h"
#include "render/quality/RenderTextureAspect.h"
#include "render/quality/RenderTextureSizer.h"
#include "tests/support/Picture.h"

namespace {

using namespace Engine;
using namespace Testing;

struct Quality : EngineTest {
    Quality() { AppConst::Prepare(); }

    static std::string SettingsPath() { return AppConst::configPath + "userGraphic.txt"; }
    static std::pair<int, int> SizeNextFrame()
    {
        // A change of resolution shows up with the next frame, so one has to pass before the size
        // is read.
        RunFrames();
        return {Screen::Width(), Screen::Height()};
    }
};

TEST_F(Quality, TheDefaultLevelFollowsTheMemory)
{
    // The pairs sit on both sides of each boundary: up to 1024 MB gives level 1, from 3000 MB
    // gives level 3, and what lies between gives 2.
    for (const auto& [megabytes, level] : {std::pair{1024, 1}, {1025, 2}, {2999, 2}, {3000, 3}}) {
        Device::Current().memoryMegabytes = megabytes;
        GraphicQuality::Init();
        EXPECT_EQ(AppConst::qualityLevel, level);
    }
    // Init only chooses a level; a default must not be written as if the player had picked it.
    EXPECT_FALSE(Engine::Files::Read(SettingsPath()));
}

TEST_F(Quality, ScriptsApplyEachLevel)
{
    // Row 0 has an explicit key, so the unkeyed rows count from 1 and each key is the level
    // itself. The columns follow the order of the inner list: frame rate, scene, effects, shader
    // and HDR. Levels 3 and 4 give the same row.
    Lua().DoString(R"(
        local Q = GraphicQuality
        Q.Init()
        for level, row in pairs({[0] = {30, 0, 0, 0, false}, {30, 1, 0, 1, true}, {60, 2, 1, 2, true}, {60, 2, 1, 3, true},
                                 {60, 2, 1, 3, true}}) do
            Q.SetQuality(tostring(level))
            for i, value in ipairs({Q.GraphicFraps, Q.GraphicScene, Q.GraphicFx, Q.GraphicShader, Q.GraphicHDR}) do
                assert(value == row[i], "level " .. level .. ", column " .. i)
            end
        end
        assert(Q.GraphicResolution.x == 720 and not Q._isSetResolution)
    )");
    EXPECT_TRUE(Logged("<GraphicQuality> 当前分辨率：720:1280"));
}

TEST_F(Quality, ABadLevelOrACallBeforeInitChangesNothing)
{
    // Before Init, SetQuality throws while WriteGraphic quietly writes nothing.
    EXPECT_ANY_THROW(GraphicQuality::SetQuality("1"));
    GraphicQuality::WriteGraphic();
    EXPECT_FALSE(Engine::Files::Read(SettingsPath()));

    GraphicQuality::Init();
    GraphicQuality::SetQuality("1");
    // Levels are whole numbers from 0 to 4, so 5 and −1 are out of range, and "2.0" is refused
    // although its value would fit.
    for (const char* level : {"5", "-1", "", "high", "2.0"})
        EXPECT_ANY_THROW(GraphicQuality::SetQuality(level));
    EXPECT_EQ(AppConst::qualityLevel, 1);
}

TEST_F(Quality, TheLevelIsSavedAndReadBack)
{
    GraphicQuality::Init();
    GraphicQuality::SetQuality("2");
    GraphicQuality::WriteGraphic();
    EXPECT_EQ(Engine::Files::ReadText(SettingsPath()),
              "qualityLevel=2\r\nqualityResolution=1\r\nqualityFraps=1\r\nqualityScence=2\r\nqualityFx=1\r\n"
              "graphicShader=2\r\ngraphicHDR=1\r\n");
    // Level 0 is set but not written, so the next Init goes back to the 2 in the file.
    GraphicQuality::SetQuality("0");
    GraphicQuality::Init();
    EXPECT_EQ(AppConst::qualityLevel, 2);
}

TEST_F(Quality, ADamagedSavedLevelGivesTheDevicesAndOtherKeysSurvive)
{
    Engine::Files::Replace(SettingsPath(), AsBytes("volume=3\r\nqualityLevel=9\r\n"));
    Device::Current().memoryMegabytes = 512;
    GraphicQuality::Init();
    EXPECT_TRUE(Logged("bad qualityLevel \"9\""));
    GraphicQuality::WriteGraphic();
    // The unknown key keeps its place and value. The bad 9 is replaced on its own line by 1, the
    // level for 512 MB.
    EXPECT_THAT(*Engine::Files::ReadText(SettingsPath()), testing::StartsWith("volume=3\r\nqualityLevel=1\r\n"));
}

TEST_F(Quality, WideScreensAreDrawnAtTheDesignWidth)
{
    // A width of 1080 is left alone. At 1440 the picture shrinks in proportion: 2560 × 1080 / 1440
    // = 1920.
    for (const auto& [width, height, drawnHeight] : {std::tuple{1080, 2340, 2340}, {1440, 2560, 1920}}) {
        Screen::SetDisplaySize(width, height);
        GraphicQuality::Init();
        EXPECT_EQ(SizeNextFrame(), std::pair(1080, drawnHeight));
        EXPECT_EQ(GraphicQuality::GraphicResolution(), (Vector2Int{1080, drawnHeight}));
    }
    GraphicQuality::SetDesignContentScale({100, 960});
    // The size has to cover both design measures. A width of 100 would need little, but a height
    // of 960 asks for 960 / 2560 of the display, and 1440 × 0.375 = 540. A design size of zero is
    // ignored.
    EXPECT_EQ(SizeNextFrame(), std::pair(540, 960));
    GraphicQuality::SetDesignContentScale({0, 0});
    EXPECT_EQ(SizeNextFrame(), std::pair(540, 960));
}

TEST_F(Quality, AResolutionLimitAppliesOnRequestAndForGoodWhenForced)
{
    Screen::SetDisplaySize(1080, 2400);
    // Recovering before anything has been saved must do no harm.
    GraphicsHelper::RecoverResolution();
    GraphicsHelper::SaveOriginalResolution();
    // Without force the limit is only remembered until EnableLimitResolution applies it: 2400 ×
    // 720 / 1080 = 1600. With force it applies at once, and RecoverResolution no longer lifts it.
    GraphicsHelper::LimitResolution(720, false);
    EXPECT_EQ(SizeNextFrame(), std::pair(1080, 2400));
    GraphicsHelper::EnableLimitResolution();
    EXPECT_EQ(SizeNextFrame(), std::pair(720, 1600));
    GraphicsHelper::RecoverResolution();
    EXPECT_EQ(SizeNextFrame(), std::pair(1080, 2400));
    GraphicsHelper::LimitResolution(720, true);
    GraphicsHelper::RecoverResolution();
    EXPECT_EQ(SizeNextFrame(), std::pair(720, 1600));
    EXPECT_TRUE(Logged("GraphicsHelper.LimitResolution 720"));
}

TEST_F(Quality, ScriptsThrowTheSwitches)
{
    Lua().DoString("GraphicsHelper.DisableShadow() GraphicsHelper.EnableFakeShadow() GraphicsHelper.LowerTexture()");
    EXPECT_EQ(QualitySettings::Current().shadows, ShadowQuality::None);
    EXPECT_EQ(QualitySettings::Current().textureMipLimit, 1);
    EXPECT_TRUE(FakeShadow::enable);
}

TEST_F(Quality, TheProcessorNameComesFromTheHardwareLineOrTheLast)
{
    EXPECT_NO_THROW(GraphicsHelper::GetProcessorName());
    Device::Current().cpuInfoPath = TempPath("cpuinfo");
    EXPECT_ANY_THROW(GraphicsHelper::GetProcessorName());
    // The Hardware line wins wherever it stands, and its value is the trimmed text between the
    // first and second colon. Without such a line the last one counts: its value if it has a
    // colon, otherwise the whole line with its leading space. An empty file gives an empty name.
    const std::pair<const char*, const char*> cases[] = {{"a: 1\nHardware\t: Chip 9 : rev 2\nb: 2\n", "Chip 9"},
                                                         {"a: 1\nb: 2\n", "2"},
                                                         {"a: 1\n last", " last"},
                                                         {"", ""}};
    for (const auto& [text, name] : cases) {
        WriteFile("cpuinfo", text);
        EXPECT_EQ(GraphicsHelper::GetProcessorName(), name);
    }
}

TEST_F(Quality, TheLimiterDeactivatesFromItsLevelDown)
{
    for (const int stored : {0, 1, 2}) {
        Preferences::SetInt("GraphicsQualityLevel", stored);
        // The null entry stands for an unassigned object and must be skipped, so that Grass after
        // it is still handled.
        const auto object = Spawn(R"({"children": [{"name": "Grass"}], "components": [
            {"type": "QualityLimiter", "LimitLevel": "MIDDLE", "LimitObject": [null, "Grass"]}]})");
        EXPECT_EQ(object->GetTransform().GetChild(0).Owner().ActiveSelf(), stored == 0);
    }
}

TEST_F(Quality, TexturesAndCamerasAreSizedToTheScreen)
{
    const char* column = R"({"components": [{"type": "Camera"}, {"type": "AdvCamRect"}]})";
    // These screens are up to 8 pixels wider than 0.56 of their height, and that little is
    // tolerated: the camera keeps the full screen.
    for (const auto& [width, height] : {std::pair{1080, 1920}, {564, 1000}, {1128, 2000}}) {
        Screen::SetDisplaySize(width, height);
        EXPECT_EQ(Spawn(column)->GetComponent<Camera>()->PixelRect(), Rect(0, 0, width, height)) << width;
        EXPECT_EQ(AdvCamRect::m_ScreenWP, 1);
    }
    Screen::SetDisplaySize(1200, 1920);
    // This screen is clearly too wide, so the view is cut to 0.56 × 1920 = 1075 pixels and
    // centred: (1200 − 1075) / 2 gives 62.
    EXPECT_EQ(Spawn(column)->GetComponent<Camera>()->PixelRect(), (Rect{62, 0, 1075, 1920}));
    EXPECT_FLOAT_EQ(AdvCamRect::m_ScreenWP, 1075.0f / 1200);

    const auto sizer = Spawn(R"({"components": [{"type": "RenderTextureSizer", "rt": {}, "decRatio": 0.33}]})");
    // The result matches 720 by 1280 rather than the current display: 237.6 and 422.4, cut to
    // whole pixels.
    EXPECT_EQ(sizer->GetComponent<RenderTextureSizer>()->rt->Size(), (Vector2{237, 422}));

    const auto camera = Spawn(R"({"components": [{"type": "Camera"},
        {"type": "RenderTextureAspect", "m_UseMat": "@builtin:UnlitMaterial"}]})")
                            ->GetComponent<Camera>();
    // Clearing the texture first shows that the component assigns it again while running, not just
    // at its start.
    Material::BuiltIn("Unlit")->SetMainTexture(nullptr);
    RunFrames();
    EXPECT_EQ(Material::BuiltIn("Unlit")->MainTexture(), camera->targetTexture);
    EXPECT_EQ(camera->targetTexture->Size(), Screen::Size());
}

TEST_F(Quality, ADestroyedRenderTextureAspectLetsGoOfItsTextureWhileAScriptHoldsIt)
{
    const auto aspect =
        Spawn(R"({"name": "Mirror", "components": [{"type": "Camera"}, {"type": "RenderTextureAspect"}]})")
            ->GetComponent<RenderTextureAspect>();
    const Ref<RenderTexture> texture = aspect->GetComponent<Camera>()->targetTexture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Size(), Screen::Size());
    Lua().Globals().Set("aspect", aspect);
    Lua().DoString("Engine.SceneObject.Destroy(aspect.sceneObject)");
    RunFrames();

    // The script still holds the destroyed component, so the component must give up its texture
    // when destroyed instead of waiting for its last handle to go.
    EXPECT_EQ(texture->HandleCount(), 1) << "Only this test holds the screen-sized texture";
    // A handle to a destroyed component tests false, yet its name, owner and transform can still
    // be reached through it.
    EXPECT_FALSE(aspect);
    EXPECT_EQ(aspect->Name(), "Mirror");
    EXPECT_EQ(&aspect->Owner().GetTransform(), &aspect->GetTransform());
}

} // namespace
