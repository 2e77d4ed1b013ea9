/*
 * Publishes the sample game, serves it from a loopback server and plays it by running engine
 * frames. The constructor loads the splash scene, waits for the Lua state, and only then runs the
 * driver script and waits for the menu. Waiting goes through one loop with a frame limit, so a
 * game that hangs ends in an exception.
 */
#include "tests/support/Sample.h"

#include "content/publishing/Commands.h"
#include "engine/Engine.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Files.h"
#include "engine/device/Application.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "engine/script/LuaState.h"
#include "foundation/boot/Splash.h"
#include "foundation/lua/LuaManager.h"

namespace Testing {
namespace {

constexpr const char* Source = "sample";
constexpr const char* Driver = "tests/sample/soak.lua";
// The limit is for one wait, not for the whole run.
constexpr int MaxFrames = 10'000;
/// An object that is freed may let go of a Lua value, which may in turn hold an object.
constexpr int CollectionRounds = 3;

// Tests the condition before each frame: one that already holds runs no frame, and one that comes
// true in the 10,000th still passes.
void RunUntil(const std::string& what, const std::function<bool()>& isReached)
{
    for (int frame = 0; !isReached(); ++frame) {
        if (frame == MaxFrames)
            throw std::runtime_error("The sample did not reach " + what);
        Engine::Frame::Run();
    }
}

Engine::LuaState& Scripts()
{
    return *LuaManager::instance->lua();
}

void RunUntilMenu()
{
    RunUntil("its menu", [] { return LuaManager::instance->Call<bool>("Soak.IsResting"); });
}

} // namespace

void StartGame(const std::string& source, const std::string& folder, const WebServer& server)
{
    using Engine::Application;
    Application::packagePath = folder + "/package";
    Application::dataPath = folder + "/data";
    Publishing::Publish(source, folder + "/server", 1);
    Publishing::WriteApp(source, Application::packagePath, 1, folder + "/server");
    // Both hosts get the same URL, so one server plays both.
    const std::string hosts = Engine::Strings::Format("VersionHost={0}\nUpdateHost={0}\n", server.Url());
    Engine::Files::Replace(folder + "/data/app.txt", Engine::AsBytes(hosts));
    Engine::Scenes::Load(Splash::SceneName);
}

SampleSoak::SampleSoak(const std::string& folder) : _server(folder + "/server")
{
    StartGame(Source, folder, _server);
    // The manager can exist before its state does, so both are tested.
    RunUntil("its scripts", [] { return LuaManager::instance && LuaManager::instance->lua(); });
    RunScript(Driver);
    RunUntilMenu();
}

void SampleSoak::RunScript(const std::string& path)
{
    // `value()` throws if the file cannot be read. The "@" tells Lua that the chunk's name is a
    // path.
    Scripts().DoString(Engine::Files::ReadText(path).value(), "@" + path);
}

void SampleSoak::PlayBattles(int count)
{
    for (int battle = 0; battle < count; ++battle) {
        // PlayNext must leave the menu before it returns, or the wait below would end at once
        // without a frame.
        LuaManager::instance->Call("Soak.PlayNext");
        RunUntilMenu();
    }
}

SampleSoak::Counts SampleSoak::Count()
{
    for (int round = 0; round < CollectionRounds; ++round) {
        Scripts().CollectGarbage();
        Engine::Frame::Run();
    }
    return {static_cast<int>(Engine::Object::LiveCount()), static_cast<int>(Engine::AssetBundle::Loaded().size()),
            Scripts().ReferenceCount()};
}

} // namespace Testing
