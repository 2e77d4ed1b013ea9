/*
 * Checks the start sequence as a whole: the order and frames of its steps, the hooks that reach
 * Lua, damaged packages, and what a restart keeps or frees. Most tests launch a package from the
 * fixture, run frames until app_start, and then compare `hooks` and game.log with what they
 * expect. Files have to be changed before Launch, since the start reads them. The last test needs
 * no boot and drives the error screen's button directly.
 */
#include "foundation/boot/Boot.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "foundation/boot/ExceptionButton.h"
#include "tests/foundation/boot/BootFixture.h"
#include "tests/support/EncryptedPackage.h"

#include <filesystem>

using Engine::LogKind;
using Engine::SceneObject;
using testing::AllOf;
using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

namespace {

class BootTest : public Testing::BootFixture {
protected:
    static constexpr const char* EditorMode = "ResourceMode=0\nEncryptLua=0";
    static constexpr const char* Offline = "VersionHost=\nUpdateHost=";

    /// The frame in the prefix of the first line of game.log that ends so.
    int FrameOf(const std::string& message) const
    {
        // The line break in the search makes the message match up to the end of its line. From the
        // colon before it, the search goes back to the nearest '-', and stoi reads the digits up
        // to that colon: "-12: check game version" gives 12. Without a match the answer is -1.
        const std::string text = GameLog();
        const std::size_t end = text.find(": " + message + "\n");
        return end == std::string::npos ? -1 : std::stoi(text.substr(text.rfind('-', end) + 1));
    }
    void Restart()
    {
        // RunFrames lets the reboot take down the old Lua state, whose `hooks` already hold
        // app_start; without it RunUntilStarted could answer for the old run.
        RunLua("Boot.ReBoot()");
        RunFrames();
        ASSERT_TRUE(RunUntilStarted());
    }
};

TEST_F(BootTest, TheStepsRunInOrderAFrameApart)
{
    Launch(EditorMode);
    ASSERT_TRUE(RunUntilStarted());
    // The three refusals of g_lua_prepare take up frames 0 to 2, so lua_start comes at 3. These
    // frames count from the script's load, those below from the first boot step.
    EXPECT_EQ(Eval<std::string>("hooks"), "lua_init@0 lua_start@3 app_init@4 app_start@4 ");

    const int first = FrameOf("<Boot> init step begin");
    const std::pair<const char*, int> steps[] = {
        {"<ResourceManager> this mode only valid in editor.", 0},
        {"UpdateViewInit", 0},
        {"<Boot> init step end", 0},
        {"check game version", 2},
        {"loading game", 3},
        {"<Boot> resource load begin", 4},
        {"<Boot> resource load end", 9},
    };
    for (const auto& [message, frame] : steps)
        EXPECT_EQ(FrameOf(message), first + frame) << message;
    // At 60 frames a second the times follow from the frames above: 2 frames to the version check
    // are 0.0333 s, 1 more to "loading game" 0.0166 s, and the 6 from frame 3 to 9 are 0.1 s.
    EXPECT_THAT(TakeLog(LogKind::Warning), IsSupersetOf({StartsWith("use time .Step_Init..............0.03333"),
                                                         StartsWith("use time .Step_Update..............0.01666"),
                                                         StartsWith("use time .Step_Load..............0.1")}));
    EXPECT_THAT(GameLog(), Not(HasSubstr("resource update begin")));
}

TEST_F(BootTest, TheBackKeyPausingAndQuittingReachTheScripts)
{
    Launch(EditorMode);
    ASSERT_TRUE(RunUntilStarted());
    RunLua("hooks = ''");
    for (const bool down : {true, false}) {
        Engine::Input::FeedKey(Engine::Key::Escape, down);
        RunFrames();
    }
    Engine::Frame::SendPause(true);
    Engine::Frame::SendPause(false);
    // The key was held for one pass of the loop and released in the next. app_escape bears the
    // same frame as the focus notes made after the loop, so it is the release that calls it, once.
    EXPECT_EQ(Eval<std::string>("hooks"), "app_escape@6 app_focus:false@6 app_focus:true@6 ");
    Engine::Frame::SendQuit();
    // The quit hook raises an error right after its log line, and that line must still be the last
    // in the file.
    EXPECT_THAT(GameLog(), EndsWith("quit hook\n"));
}

TEST_F(BootTest, AMissingHookStopsTheSequenceAndIsLogged)
{
    // The added line runs after the script has defined its hooks, so it removes just this one.
    WriteScript("init", InitScript + "g_app_init = nil");
    Launch(EditorMode);
    RunFrames(30);
    EXPECT_THAT(Eval<std::string>("hooks"), Not(HasSubstr("app_start")));
    EXPECT_THAT(GameLog(), HasSubstr("Exception：Lua function g_app_init not exists"));
    TakeLog(LogKind::Exception);
}

TEST_F(BootTest, ADamagedLuaPackageAndUpdateScreenAreLogged)
{
    WriteFile("package/kiv2/lua", "rubbish that is no package");
    WriteFile("package/kiv2/update", "rubbish that is no bundle");
    Launch(Offline);
    // A fixed number of frames, because app_start never comes here to wait for.
    RunFrames(30);
    EXPECT_THAT(GameLog(),
                AllOf(HasSubstr("<Boot> update ab load failed"), HasSubstr("Exception：Failed to lua buffer")));
    // Closing comes before TakeLog, so that an exception logged by the closing is taken as well.
    LuaManager::instance->lua()->Close();
    TakeLog(LogKind::Exception);
}

TEST_F(BootTest, TheScriptsAndTheUiRootSurviveOtherScenesButNotARestart)
{
    WriteFile("package/scenes/Battle.scene.json", R"({"objects": [{"name": "Arena"}]})");
    Launch(EditorMode);
    ASSERT_TRUE(RunUntilStarted());
    // A Ref tests false once its object is destroyed, which is how the checks below tell survival
    // from a restart.
    const Ref<Engine::LuaState> state = LuaManager::instance->lua();
    const Ref<SceneObject> uiRoot = SceneObject::Find("UIRoot");
    RunLua("AppConst.loginHost = 'chosen' Scenes.Load('Battle')");
    RunFrames(2);
    EXPECT_TRUE(state && uiRoot && SceneObject::Find("Arena"));

    Restart();
    EXPECT_FALSE(state || uiRoot || SceneObject::Find("Arena"));
    EXPECT_EQ(AppConst::loginHost, "chosen");
    // The old scripts' destroy hook has to run before the new boot begins its first step.
    EXPECT_THAT(GameLog(), ContainsRegex("resource load end.*destroy hook.*init step begin"));
}

TEST_F(BootTest, TwentyRestartsFromTheEncryptedPackageLeaveNothingBehind)
{
    // With the plain scripts gone, init can come only from the encrypted package.
    std::filesystem::remove_all(TempPath("package/lua"));
    WriteFile("package/kiv2/lua", Testing::EncryptedPackage({{"init.lua", InitScript}}));
    WriteFile("package/kiv2/update", UpdateBundle());
    Launch(Offline);
    ASSERT_TRUE(RunUntilStarted());

    // Counting the entries of /proc/self/fd opens a descriptor itself, but does so in both
    // censuses, so they still compare equal.
    const auto census = [] {
        RunFrames(2);
        return std::tuple(Engine::Object::LiveCount(),
                          SceneObject::FindAll<Engine::Transform>(Engine::Search::IncludeInactive).size(),
                          std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
    };
    Restart();
    // The baseline follows one restart, so that what the first launch sets up once for the whole
    // process does not count as a leak.
    const auto afterOne = census();
    for (int i = 0; i < 20; ++i)
        Restart();
    EXPECT_EQ(census(), afterOne);
    // One launch, the restart before the baseline and the 20 in the loop make 22.
    EXPECT_EQ(BootCount(), 22);
}

TEST_F(BootTest, TheErrorScreensButtonOpensTheStoreOrElseQuits)
{
    const Ref<ExceptionButton> button = Make<ExceptionButton>();
    std::string address;
    // Stands in for the system's opener, so the address is only recorded.
    Engine::Application::urlOpener = [&](const std::string& url) { address = url; };
    AppConst::shopURL = "store://kestrix";
    button->OnClick();
    EXPECT_EQ(address, AppConst::shopURL);
    // The store case has to come first: the second click leaves a quit request behind, and this
    // check would then fail.
    EXPECT_FALSE(Engine::Application::QuitRequested());
    AppConst::shopURL.clear();
    button->OnClick();
    EXPECT_TRUE(Engine::Application::QuitRequested());
}

} // namespace
