/*
 * Runs the whole program as a child process and judges it by its exit code, its output, its log
 * and its screenshot. A test first writes the scripts or input it needs, then calls Play, which
 * leaves the two streams in `out` and `err`. The next run overwrites both, so a test reads what it
 * wants to keep in between.
 */
#include "engine/core/Files.h"
#include "engine/graphics/Texture2D.h"
#include "tests/foundation/boot/BootFixture.h"
#include "tests/support/App.h"

#include <sys/wait.h>

using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;

namespace {

class KestrixTest : public Testing::BootFixture {
protected:
    KestrixTest() { WriteFile("package/app.txt", "DevFlags=2\nSDKMode=0\nResourceMode=0\nEncryptLua=0"); }

    /// Runs the program headless in the test's folder, with those variables set. Answers its exit code, or -1 when a
    /// signal killed it.
    int Play(const std::string& options, const std::vector<std::string>& variables = {})
    {
        const int status =
            Testing::App::Run(variables, "--headless --data data " + options + " >out 2>err", TempPath(""));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Text(const std::string& name) const { return Engine::Files::ReadText(TempPath(name)).value(); }
};

TEST_F(KestrixTest, TheSameSeedAndInputGiveTheSameRun)
{
    WriteScript("init",
                InitScript + "function g_app_quit() print(hooks .. Engine.Time.frameCount, XRandom.Value()) end");
    WriteFile("keys.txt", "19 press Escape\n20 release Escape");
    const std::string options = "--package package --frames 30 --seed 7 --input keys.txt";
    ASSERT_EQ(Play(options), 0) << Text("err");
    const std::string first = Text("out");
    // Lua's print puts a tab between its arguments, so the 30 before the tab is the frame count at
    // the quit, and the random value follows it.
    EXPECT_THAT(first, HasSubstr("app_start@4 app_escape@12 30\t"));

    ASSERT_EQ(Play(options + " --screenshot last.png"), 0) << Text("err");
    EXPECT_EQ(Text("out"), first);
    EXPECT_EQ(Engine::Texture2D::DecodePng(Engine::AsBytes(Text("last.png")))->Height(), 1280);
}

TEST_F(KestrixTest, ASignalQuitsThroughTheScriptsHook)
{
    // The shell that os.execute starts has the program as its parent, so $PPID names the program.
    // With 100000 frames to go, the signal is what ends the run.
    WriteScript("init", InitScript + "function g_app_start() os.execute('kill -TERM $PPID') end");
    EXPECT_EQ(Play("--package package --frames 100000"), 0) << Text("err");
    EXPECT_THAT(GameLog(), MatchesRegex(".*-[0-9]{1,2}: quit hook\n"));
}

TEST_F(KestrixTest, QuittingLeavesOnlyTheMainThread)
{
    // Drawing the picture starts the driver's threads.
    const std::vector<std::string> preload{std::string("LD_PRELOAD=") + Testing::App::ThreadsAtExitPath,
                                           "ASAN_OPTIONS=verify_asan_link_order=0"};
    // The preloaded library comes before the sanitizer's runtime, which would refuse to start if
    // its check of the link order were on.
    ASSERT_EQ(Play("--package package --frames 5 --screenshot last.png", preload), 0) << Text("err");
    EXPECT_THAT(Text("err"), HasSubstr("threads at exit: 1\n"));
}

TEST_F(KestrixTest, ABadCommandLineEndsWithOneClearLine)
{
    WriteFile("keys.txt", "1 dance");
    const std::pair<const char*, const char*> cases[] = {
        {"", "--package"},
        {"--package nowhere", "nowhere"},
        {"--package package --frames many", "--frames"},
        {"--package package --input keys.txt", "keys.txt:1"},
    };
    for (const auto& [options, named] : cases) {
        EXPECT_EQ(Play(options), 1) << options;
        // The pattern has to match all of the output, and neither [^\n]* can cross a line end, so
        // a second line fails the test.
        EXPECT_THAT(Text("err"), MatchesRegex(std::string("kestrix: [^\n]*") + named + "[^\n]*\n"));
    }
    EXPECT_EQ(Play("--package package --scene Nonesuch"), 1);
    EXPECT_THAT(Text("err"), EndsWith("no usable scene Nonesuch\n"));
}

} // namespace
