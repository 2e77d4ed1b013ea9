// The sample's battle, while every kind of callback that it makes raises, destroys what it is given, calls back into
// the app and starts coroutines that do the same (tests/sample/chaos.lua). The game must neither crash nor lose an
// error's place, and must leave no more behind than a peaceful battle. For a longer run:
// KESTRIX_CHAOS_SEEDS=200 kestrix-tests --gtest_filter='*ChaosTest*', or tests/whole/seeds ChaosTest 200.

#include "engine/scene/Frame.h"
#include "foundation/lua/LuaManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Sample.h"
#include "tests/whole/Dice.h"
#include "tests/whole/Watchdog.h"

#include <regex>

namespace Testing {
namespace {

constexpr int DefaultSeeds = 4;
/// Well beyond a peaceful battle. One in chaos may never end, as when its player is gone.
constexpr int MostFrames = 3000;

class ChaosTest : public EngineTest, public ::testing::WithParamInterface<int> {
protected:
    /// False when the game has not come back to its menu within the frames.
    static bool RunUntilResting()
    {
        for (int frame = 0; frame < MostFrames; ++frame) {
            if (LuaManager::instance->Call<bool>("Soak.IsResting"))
                return true;
            Watchdog::BeginStep("-- frame " + std::to_string(frame));
            Engine::Frame::Run();
        }
        return false;
    }

    static bool PlayBattle()
    {
        LuaManager::instance->Call("Soak.PlayNext");
        return RunUntilResting();
    }

    /// Those of the logged exceptions that do not say in which file and line they arose. The errors that the app
    /// logs of its own, such as a screen that cannot be closed yet, are no exceptions.
    std::vector<std::string> ExceptionsWithoutPlace()
    {
        static const std::regex Place(R"([\w.-]+\.lua:\d+:)");
        std::vector<std::string> placeless;
        for (std::string& exception : TakeLog(Engine::LogKind::Exception))
            if (!std::regex_search(exception.substr(0, exception.find('\n')), Place))
                placeless.push_back(std::move(exception));
        return placeless;
    }
};

TEST_P(ChaosTest, NothingCrashesEveryErrorHasItsPlaceAndNothingIsLeftBehind)
{
    const Watchdog watchdog;
    Watchdog::BeginStep("-- starting up");
    SampleSoak sample(TempPath("."));
    SampleSoak::RunScript("tests/sample/chaos.lua");
    Engine::LuaState& lua = *LuaManager::instance->lua();
    ASSERT_TRUE(lua.Evaluate<bool>("return jit.status()")) << "The compiler is off";
    lua.DoString("Chaos.Start(0, true)");
    sample.PlayBattles(1);
    lua.DoString("Chaos.Stop()");
    const SampleSoak::Counts calm = sample.Count();
    ASSERT_THAT(TakeLog(Engine::LogKind::Exception), testing::IsEmpty());

    lua.DoString("Chaos.Start(" + std::to_string(GetParam()) + ")");
    const bool ended = PlayBattle();
    Watchdog::BeginStep("-- stopping the chaos");
    const auto done = lua.Evaluate<std::vector<int>>("return {Chaos.Stop()}");
    if (!ended)
        lua.DoString("Soak.Abandon()");
    ASSERT_TRUE(RunUntilResting()) << "The game does not come back to its menu";
    ASSERT_EQ(done.size(), 5u);
    const int calls = done[0], raised = done[1], destroyed = done[2], reentered = done[3], threads = done[4];
    std::printf("calls %d, raised %d, destroyed %d, reentered %d, threads %d, %s\n", calls, raised, destroyed,
                reentered, threads, ended ? "ended" : "abandoned");
    EXPECT_GT(raised, 20) << "The chaos no longer reaches the callbacks";
    EXPECT_GT(reentered, 20);
    EXPECT_GT(destroyed, 0);
    EXPECT_GT(threads, 10);

    // The sample's scripts may well be out of step after that, as its own state shows: a screen's listener that its
    // failed OnDestroy left behind, or the last battle's objects where a failed GameStart did not replace them. The
    // next battle puts them right, and what the app itself kept of the chaos is still there.
    Watchdog::BeginStep("-- a battle after the chaos");
    EXPECT_TRUE(PlayBattle()) << "The game does not go on";
    EXPECT_THAT(ExceptionsWithoutPlace(), testing::IsEmpty());
    const SampleSoak::Counts after = sample.Count();
    EXPECT_LE(after.objects, calm.objects);
    EXPECT_LE(after.bundles, calm.bundles);
    EXPECT_LE(after.luaReferences, calm.luaReferences);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChaosTest, ::testing::Range(0, SeedCount("KESTRIX_CHAOS_SEEDS", DefaultSeeds)));

} // namespace
} // namespace Testing
