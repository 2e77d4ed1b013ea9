// A script misuses every member that it can see, in the middle of the sample's battle. Each call must work or be a Lua
// error. For a longer run: KESTRIX_MONKEY_SEEDS=1000 kestrix-tests --gtest_filter='*MonkeyTest*'

#include "tests/whole/Monkey.h"
#include "battle/core/ai/UnitAI.h"
#include "content/publishing/Commands.h"
#include "engine/scene/Scenes.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/WebServer.h"
#include "tests/whole/Dice.h"
#include "tests/whole/Watchdog.h"

namespace Testing {
namespace {

/// A battle does not survive much of this, so a seed plays with a share of the classes. So many seeds cover them all.
constexpr int Shares = 16;
/// Compiling the shaders takes as long as the rest of a seed.
constexpr int SeedsPerPicture = 5;

class MonkeyTest : public ScriptedTest, public ::testing::WithParamInterface<int> {
protected:
    void StartBattle()
    {
        Publishing::Publish("sample", TempPath("server"), 1);
        WriteFile("data/app.txt", "VersionHost=" + server.Url() + "\nUpdateHost=" + server.Url() + "\n");
        Publishing::WriteApp("sample", TempPath("package"), 1);
        Engine::Scenes::Load("Splash");
        ASSERT_TRUE(RunUntil([] { return Engine::Scenes::Active().Name() == "Lobby"; }));
        RunLua("Game.StartBattle({firstWave = 3})");
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Engine::SceneObject::FindFirst<Kestrix::UnitAI>()); }));
    }

    static std::vector<const Engine::TypeInfo*> ShareOf(int seed)
    {
        std::vector<const Engine::TypeInfo*> classes = Monkey::Classes(), share;
        Dice(seed / Shares).Shuffle(classes);
        for (std::size_t i = seed % Shares; i < classes.size(); i += Shares)
            share.push_back(classes[i]);
        return share;
    }

    WebServer server{TempPath("server")};
};

TEST_P(MonkeyTest, EveryCallWorksOrIsALuaError)
{
    ASSERT_NO_FATAL_FAILURE(StartBattle());
    const Watchdog watchdog;
    Monkey monkey(GetParam(), Lua(), Engine::SceneObject::Find("UIRoot")->GetTransform());
    for (const Engine::TypeInfo* type : ShareOf(GetParam()))
        monkey.PlayWith(*type);
    if (GetParam() % SeedsPerPicture == 0)
        monkey.DrawFrame();
    EXPECT_GT(monkey.worked, monkey.refused) << "The monkey no longer gets through to the members";

    // What it broke may well raise errors, to the very end.
    Watchdog::BeginStep("-- shutting down");
    Engine::Log::MessageReceived().Clear();
    log.clear();
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Range(0, SeedCount("KESTRIX_MONKEY_SEEDS", Shares)));

} // namespace
} // namespace Testing
