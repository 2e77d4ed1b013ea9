/*
 * Checks three ways of turning a rendered frame into an image: the blurred backdrop behind a
 * window, the cut of the screen put into a material, and the PNG that a debug button saves. The
 * fixture's scene has its edge in the middle of the view, so a pixel's x tells what it must show.
 * Asking for a backdrop only schedules a capture, which runs with the next frames, and the
 * backdrop stays inactive until then. That is why the tests call RunFrames() between Spawn() and a
 * look at the picture.
 */
#include "engine/core/Files.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/RawImage.h"
#include "render/capture/CameraVague.h"
#include "render/capture/ScreenCutMat.h"
#include "tests/support/Picture.h"
#include "tests/support/ScriptedTest.h"
#include "ui/modules/UISystem.h"
#include "ui/screens/UIManager.h"

#include <filesystem>

namespace {

using namespace Engine;
using namespace Testing;

/// The left half of the screen is white and the right half black.
struct ScreenCapture : ScriptedTest {
    ScreenCapture()
    {
        Screen::SetDisplaySize(64, 128);
        StartLua("LuaUIManager = {GetUILuaTable = function() return {} end}");
        PictureTest::LoadSampleShaders();
        Bundle("ui", {{"Backdrop.template.json", R"({"active": false, "components": [{"type": "UIRawImage"}],
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]}})"}});
        camera = Spawn(R"({"tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographic": true, "backgroundColor": [0, 0, 0]}]})");
        // The quad is 100 wide around x -50, so its right edge lies at x 0, in the middle of the
        // view.
        leftHalf = PictureTest::Quad({-50, 0, 0}, {100, 100}, Color::White);
        root = Spawn(R"({"name": "UIRoot", "rect": {}, "components": [{"type": "Canvas"}], "children": [
            {"name": "UICamera", "components": [{"type": "Camera", "enabled": false}]}]})");
        vague = Spawn(R"({"components": [{"type": "CameraVague", "imgTemplate": "@Backdrop",
            "blurMat": {"shader": "@BackdropBlur", "floats": {"_Radius": 0.05}}}]})")
                    ->GetComponent<CameraVague>();
    }

    Ref<UISystem> Window(const std::string& name)
    {
        const auto object = Spawn(R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "children": [{"name": "Panel", "rect": {}}]})",
                                  root->GetTransform());
        const auto window = object->AddComponent<UISystem>();
        window->uiName = name;
        return window;
    }

    Ref<SceneObject> camera, root;
    Ref<Renderer> leftHalf;
    Ref<CameraVague> vague;
};

TEST_F(ScreenCapture, AWindowGetsABlurredPictureOfTheScreenBehindIt)
{
    RunLua("FXManager = {DespawnAll = function(name) despawned = (despawned or '') .. name end}");
    const auto window = Window("Pause");
    const auto backdrop = vague->Spawn(*window);
    EXPECT_EQ(backdrop->GetTransform().SiblingIndex(), 0);
    EXPECT_FALSE(backdrop->ActiveSelf());
    RunFrames();
    // Recoloured after the capture, so a backdrop that still shows grey holds the earlier picture
    // and not the live screen.
    leftHalf->SharedMaterial()->SetMainColor(Color::Red);

    const auto expectBackdrop = [] {
        const Picture picture = PictureTest::Draw();
        EXPECT_THAT(picture.At(1, 1), Shows({0.7f, 0.7f, 0.7f}));
        // On the edge between the halves the blur mixes both, which gives about half of 0.7.
        EXPECT_THAT(picture.At(32, 64), Shows({0.33f, 0.33f, 0.33f}, 0.1f));
        EXPECT_THAT(picture.At(62, 126), Shows(Color::Black));
    };
    expectBackdrop();
    vague->Cache(*window);
    EXPECT_THAT(PictureTest::Draw().At(1, 1), Shows(Color::Red));
    EXPECT_EQ(vague->Spawn(*window), backdrop);
    // Now the backdrop is already out, and asking again must return the same one.
    EXPECT_EQ(vague->Spawn(*window), backdrop);
    RunFrames();
    expectBackdrop();
    // The script appends the name at each call, so a second capture would have left
    // "ClickEffectClickEffect".
    EXPECT_EQ(Eval<std::string>("despawned"), "ClickEffect") << "there was one capture";
}

TEST_F(ScreenCapture, OnlyTheLastCaptureOfAFrameRunsAndPuttingABackdropAwayCancelsIt)
{
    const auto a = Window("A"), b = Window("B"), c = Window("C");
    const auto cutOff = vague->Spawn(*a);
    const auto shown = vague->Spawn(*b);
    // Putting the backdrop of A away must not cancel the capture that B is waiting for.
    vague->Cache(*a);
    RunFrames();
    EXPECT_FALSE(cutOff->ActiveSelf());
    EXPECT_TRUE(shown->ActiveSelf());

    // Both ways of putting a backdrop away must cancel its capture. The Spawn() that follows each
    // pass shows that a cancelled capture does not block a later one.
    for (const auto putAway : {&CameraVague::DeSpawn, &CameraVague::Cache}) {
        const auto backdrop = vague->Spawn(*c);
        (*vague.*putAway)(*c);
        RunFrames();
        EXPECT_FALSE(backdrop->ActiveSelf());
    }
    const auto backdrop = vague->Spawn(*c);
    RunFrames();
    EXPECT_TRUE(backdrop->GetComponent<RawImage>()->GetTexture());
}

TEST_F(ScreenCapture, TheClickEffectsAreLookedUpOnceFoundOrNot)
{
    // FXManager does not exist yet, so the first capture logs a failed lookup and the next two
    // must not repeat it.
    for (const char* name : {"A", "B", "C"}) {
        vague->Spawn(*Window(name));
        RunFrames();
    }
    // This comes too late: the failure is remembered, so the function is not called and the
    // variable stays nil, which reads as false.
    RunLua("FXManager = {DespawnAll = function() despawned = true end}");
    vague->Spawn(*Window("D"));
    RunFrames();
    EXPECT_EQ(
        std::ranges::count_if(
            log, [](const LogEntry& entry) { return entry.message.find("FXManager.DespawnAll") != std::string::npos; }),
        1);
    EXPECT_FALSE(Eval<bool>("despawned"));
}

TEST_F(ScreenCapture, ABackdropDestroyedWithItsWindowIsReplaced)
{
    const auto window = Window("Pause");
    const auto lost = vague->Spawn(*window);
    // The window goes while its capture is still pending, and the next frame has to cope with
    // that.
    DestroyNow(window->Owner());
    RunFrames();
    Screen::SetDisplaySize(128, 256);
    const auto backdrop = vague->Spawn(*Window("Pause"));
    EXPECT_NE(backdrop, lost);
    RunFrames();
    const Picture picture = PictureTest::Draw();
    // Here x 40 is left of the new middle at 64, and row 250 lies outside the old height of 128.
    EXPECT_THAT(picture.At(40, 250), Shows({0.7f, 0.7f, 0.7f})) << "captured at the new size";
    EXPECT_THAT(picture.At(90, 250), Shows(Color::Black));
}

TEST_F(ScreenCapture, ClearingThePoolKeepsOneMoreThanAskedAndFreesTheTextures)
{
    std::vector<Ref<UISystem>> windows;
    std::vector<Ref<SceneObject>> backdrops;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        backdrops.push_back(vague->Spawn(*windows.emplace_back(Window(name))));
        RunFrames();
    }
    for (const auto& window : windows)
        vague->DeSpawn(*window);

    // One more than the largest int would overflow. The call must keep all five backdrops instead
    // of wrapping to a negative count.
    vague->Clear(std::numeric_limits<int>::max());
    // Keeps 2 + 1 = 3 and drops the oldest first, so those of A and B go and those of C, D and E
    // stay.
    vague->Clear(2);
    RunFrames();
    EXPECT_FALSE(backdrops[1]);
    EXPECT_EQ(RenderTexture::TemporaryCount(), 3);
    // A pooled backdrop is not tied to its former window: A now gets the one that C had.
    EXPECT_EQ(vague->Spawn(*windows[0]), backdrops[2]);
    // This empties the pool. The one texture left belongs to the backdrop that A has just taken.
    vague->Clear(std::numeric_limits<int>::min());
    RunFrames();
    EXPECT_EQ(RenderTexture::TemporaryCount(), 1);
}

TEST_F(ScreenCapture, AScreenCutFillsItsMaterialAndScalesToTheCanvas)
{
    Make<UIManager>();
    const auto cut = Spawn(R"({"components": [{"type": "ScreenCutMat", "mat": {"shader": "@builtin:Unlit"},
        "Texture": "Mirror", "screenScale": true}]})")
                         ->GetComponent<ScreenCutMat>();
    // Fetched before the cut and read after it, so the cut has to resize and fill this same
    // texture object.
    const auto texture = Cast<Texture2D>(cut->mat->MainTexture());
    RunFrames();
    AppConst::screenWidth = 100;
    AppConst::screenHeight = 200;
    cut->ScreenCut();
    // The scale is the display size over 1280 x 720, here 0.05 and about 0.178.
    EXPECT_THAT(cut->GetTransform().LocalScale(), IsNear({64 / 1280.0f, 128 / 720.0f, 1}));
    // The scale is set at once, but the pixels arrive only when a frame has run.
    EXPECT_EQ(texture->GetPixel(10, 10), Color::Black);

    RunFrames();
    EXPECT_EQ(texture->Size(), (Vector2{100, 200}));
    EXPECT_EQ(texture->GetPixel(10, 10), Color::White);
    EXPECT_EQ(texture->GetPixel(10, 150), Color::Black) << "beyond the screen";
    EXPECT_EQ(texture->wrapMode, WrapMode::Mirror);
}

TEST_F(ScreenCapture, TheDebugButtonSavesWhatItsCameraSees)
{
    Screen::SetDisplaySize(256, 256);
    const auto saver = Spawn(R"({"position": [0, 0, -10], "components": [{"type": "Camera", "enabled": false},
        {"type": "Cam2Texture", "Width": 20, "Hight": 30}]})");
    const auto tap = [](Vector2 point) {
        Input::FeedTouchDown(0, point);
        Input::FeedTouchUp(0, point);
        RunFrames(3);
    };
    const std::string folder = Application::dataPath + "/Png";
    tap({100, 30});
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_LT(PictureTest::Draw().At(5, 250).r, 0.5f) << "the button";
    tap({100, 200});

    // The iterator's constructor throws when the folder is missing, so the test ends here if the
    // second tap saved nothing.
    const std::filesystem::path file = *std::filesystem::directory_iterator(folder);
    EXPECT_THAT(file.filename().string(), testing::MatchesRegex("temp_[a-z0-9]{10}\\.png"));
    EXPECT_TRUE(Logged("Save OK......" + file.filename().string()));
    const auto saved = Texture2D::DecodePng(*Engine::Files::Read(file));
    EXPECT_EQ(saved->Size(), (Vector2{20, 30}));
    EXPECT_EQ(saved->GetPixel(2, 2), Color::White);
    // The capture borrows the camera and the active render texture. Both must be put back, or
    // later drawing would go to the wrong target.
    EXPECT_FALSE(saver->GetComponent<Camera>()->targetTexture);
    EXPECT_FALSE(RenderTexture::active);
}

} // namespace
