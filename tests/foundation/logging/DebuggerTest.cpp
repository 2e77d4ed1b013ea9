/*
 * Follows log lines from the Debugger calls to their three destinations: the engine log, game.log
 * and the Lua function DebuggerCB. The fixture starts Lua, freezes the clock and opens the log, so
 * whole lines can be compared. Tests then vary the switches, the calling thread or the callback
 * and check which destinations received the line. Debugger's settings are static, and calling
 * Create again within a test stands for a restart.
 */
#include "foundation/logging/Debugger.h"
#include "engine/core/Files.h"
#include "tests/support/ScriptedTest.h"

#include <thread>

using Engine::LogKind;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class DebuggerTest : public Testing::ScriptedTest {
protected:
    DebuggerTest()
    {
        // The match keeps the text from the first colon followed by a blank. The colons inside the
        // time have no blank after them, so "09:05:07.42-0: hello" is heard as "1: hello", with
        // the level in front.
        StartLua("heard = {} function DebuggerCB(level, line) heard[#heard + 1] = level .. line:match(': .*') end");
        // The clock must be set before Create, which heads the file with the date and time. The 42
        // milliseconds appear as .42, without a leading zero.
        Engine::Time::SetCalendar(1709975107042); // 2024-03-09 09:05:07.042
        Debugger::Create(AppConst::logPath);
        Debugger::SetLog2LuaEnable(true);
        log.clear();
    }

    std::string File(const std::string& name = "game.log") const
    {
        // An unreadable file yields the word "missing", so a zero from Occurrences does not prove
        // that the file exists.
        return Engine::Files::ReadText(TempPath("data/log/" + name)).value_or("missing");
    }
    // Counts by removing the part and dividing the lost length by its size: two "quiet" shorten
    // the text by 10, and 10 / 5 is 2. The part must not be empty, or this divides by zero.
    int Occurrences(const std::string& part) const
    {
        const std::string text = File();
        return static_cast<int>((text.size() - Engine::Strings::Replace(text, part, "").size()) / part.size());
    }
    // Joins all lines heard since the fixture started; reading does not clear them.
    std::string Heard() { return Eval<std::string>("table.concat(heard)"); }
};

TEST_F(DebuggerTest, ALineGoesToTheEngineTheFileAndTheScripts)
{
    Debugger::Log("hello {0} {1:0.00}", "there", 1.5f);
    // Without arguments the text is not treated as a format, so its braces stay.
    Debugger::LogWarning("braces {stay} without values");
    EXPECT_EQ(File(),
              "2024_03_09-09_05_07\n09:05:07.42-0: hello there 1.50\n09:05:07.42-0: braces {stay} without values\n");
    EXPECT_THAT(TakeLog(LogKind::Information), ElementsAre(HasSubstr("hello there")));
    EXPECT_EQ(Heard(), "1: hello there 1.50\n2: braces {stay} without values\n");
}

TEST_F(DebuggerTest, WithLoggingOffOnlyErrorsGetThrough)
{
    struct Recorder : ILogger {
        void Log(const std::string& msg, const std::string&, LogKind) override { text += msg; }
        std::string text;
    };
    const auto recorder = New<Recorder>();
    Debugger::exceptionLogger = recorder;
    Debugger::useLog = false;

    // The broken format must do no harm while logging is off.
    Debugger::Log("quiet {bad format", 1);
    Debugger::LogWarning("quiet");
    // Of the three script calls only the error is written, and it goes to the file alone: neither
    // the engine's errors nor the callback receive "script" below.
    RunLua("Debugger.LogLua('tag', 'quiet') Debugger.LogLuaWarn('tag', 'quiet') Debugger.LogLuaError('tag', 'script')");
    Debugger::LogError("loud");
    Debugger::LogException("while ", std::runtime_error("throwing"));

    EXPECT_EQ(Occurrences("quiet"), 0);
    EXPECT_THAT(File(), AllOf(HasSubstr("script"), HasSubstr("loud"), HasSubstr("while throwing")));
    EXPECT_THAT(TakeLog(LogKind::Error), ElementsAre(HasSubstr("loud")));
    EXPECT_THAT(recorder->text, HasSubstr("while throwing"));
    EXPECT_EQ(Heard(), "3: loud\n");

    // Without a logger of its own, an exception goes to the file alone.
    Debugger::exceptionLogger = nullptr;
    Debugger::LogException(std::runtime_error("unheard"));
    EXPECT_THAT(TakeLog(LogKind::Error), testing::IsEmpty());
    EXPECT_EQ(Occurrences("unheard"), 1);
}

TEST_F(DebuggerTest, TheHookRecordsOtherPeoplesErrorsOnceAlsoAfterARestart)
{
    // This is the second Create after the fixture's. If the hook were then attached twice,
    // "foreign" would be recorded twice.
    Debugger::Create(AppConst::logPath);
    Engine::Log::Warning("unrecorded");
    Engine::Log::Error("foreign");
    Debugger::LogError("our own");
    Debugger::LogLuaError("tag", "doubled");
    EXPECT_EQ(Occurrences("unrecorded"), 0);
    EXPECT_EQ(Occurrences("Error：foreign\n"), 1);
    // LogError also passes through the engine log, so the hook has to leave out Debugger's own
    // lines. For LogLuaError two entries are the expected result.
    EXPECT_EQ(Occurrences("our own"), 1);
    EXPECT_EQ(Occurrences("doubled"), 2);
}

TEST_F(DebuggerTest, AScriptsErrorReachesTheFileWithItsPlaceAndTraceback)
{
    Debugger::useLog = false;
    WriteScript("logic/shop", "local function buy()\n  return nil + 1\nend\nreturn function() buy() end");
    RunLua("UpdateBeat:Add(require 'logic.shop')");
    // Adding the function does not run it; the error arises while the frames run.
    RunFrames();
    EXPECT_THAT(File(), AllOf(HasSubstr("Exception：logic/shop:2:"), HasSubstr("stack traceback:"),
                              HasSubstr("logic/shop:4:")));
    TakeLog(LogKind::Exception);
}

TEST_F(DebuggerTest, ACallbackThatLogsOrFailsIsNotEnteredAgain)
{
    // The new callback both logs and raises an error, so re-entering it would recurse. Its failure
    // is reported to the engine log but kept out of the file.
    RunLua(R"(
        calls = 0
        function DebuggerCB() calls = calls + 1 Utils.LogError("inner") error("broken callback") end
        Debugger.SetLog2LuaEnable(false)
        Debugger.SetLog2LuaEnable(true))");
    Debugger::LogError("outer");
    EXPECT_EQ(Eval<int>("calls"), 1);
    EXPECT_TRUE(Logged("broken callback"));
    EXPECT_EQ(Occurrences("broken callback"), 0);
}

TEST_F(DebuggerTest, ALineFromAnotherThreadIsWrittenByTheMainOne)
{
    // Joining first means the line has already been logged, so the empty result is no matter of
    // timing. The callback waits for the main thread's next frames, as a Lua state must not be
    // used by two threads at once.
    std::thread([] { Debugger::Log("from {0}", "afar"); }).join();
    EXPECT_EQ(Heard(), "");
    RunFrames();
    EXPECT_EQ(Heard(), "1: from afar\n");
}

TEST_F(DebuggerTest, OnlyThePreviousRunsLogSurvives)
{
    // Each Create turns the last game.log into the history, replacing the older one. When "third"
    // starts, "second" becomes the history and "first" is gone.
    for (const char* run : {"first", "second", "third"}) {
        Debugger::Create(AppConst::logPath);
        Debugger::Log(run);
        Debugger::Close();
    }
    EXPECT_THAT(File("game_history.log"), AllOf(HasSubstr("second"), Not(HasSubstr("first"))));
    EXPECT_THAT(File(), AllOf(HasSubstr("third"), Not(HasSubstr("second"))));

    // A plain file stands where a folder is needed, so the log cannot be opened. That costs one
    // error, and lines still reach the scripts.
    WriteFile("in the way", "");
    Debugger::Create(TempPath("in the way/log/"));
    Debugger::Log("still heard");
    EXPECT_THAT(TakeLog(LogKind::Error), ElementsAre(HasSubstr("without a log file")));
    EXPECT_THAT(Heard(), HasSubstr("still heard"));
}

TEST_F(DebuggerTest, LoggingAllocatesNothingInTheSteadyState)
{
    Engine::Log::MessageReceived().Clear(); // The fixture's own listener keeps copies.
    Debugger::Create(AppConst::logPath);
    // This first call lets buffers grow to the line's size. The counter starts after it, so only
    // the repeated line of the same length is measured.
    Debugger::Log("a line that is too long for a short string");
    const Testing::AllocationCounter allocations;
    Debugger::Log("a line that is too long for a short string");
    EXPECT_EQ(allocations.Count(), 0);
}

} // namespace
