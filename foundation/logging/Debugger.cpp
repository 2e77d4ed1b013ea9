/*
 * Stamps messages with time and frame and passes them to the engine's log, game.log, the scripts'
 * callback and the SDK's reports. Log, LogWarning and LogError move to the main thread first,
 * because the line pool, the stream and the flags are shared without a lock. Create hooks the
 * engine's log, so errors written there by other code reach OnLogCallBack. errLvl keeps the
 * logger's own errors out of that hook, and insideLuaCB keeps the callback from feeding itself.
 * Until Create has opened the file, WriteGame drops what it gets.
 */
#include "foundation/logging/Debugger.h"

#include "content/sdk/GameSDKLogger.h"
#include "engine/Engine.h"
#include "engine/core/MainThread.h"
#include "foundation/logging/ConstStringTable.h"
#include "foundation/lua/LuaManager.h"
#include "foundation/utilities/ScopeExit.h"

#include <filesystem>
#include <fstream>

ENGINE_TYPE(ILogger);
ENGINE_TYPE(Debugger);

using Engine::LogKind;

namespace {

/// The first argument of the scripts' callback.
enum class Level { Information = 1, Warning = 2, Error = 3 };

// Keeps the frame number to five digits at most: frame 99998 stays as it is, 99999 becomes 0 and
// 100000 becomes 1.
constexpr int FrameModulus = 99999;
constexpr std::size_t LineCapacity = 256;

// Unset until SetLog2LuaEnable(true) finds the function; until then TellScripts does nothing.
Engine::LuaFunction luaCB;
bool insideLuaCB = false;
int errLvl = 0; ///< Above 0 while the logger itself writes an error, which its hook must then skip.
std::ofstream fileStreamGame;
// Buffers handed back by finished lines. It grows no larger than the greatest number of lines
// alive at once.
std::vector<std::string> linePool;

// Close alone leaves the switch, the last stack, the exception logger and the callback as they
// were, so they are put back here.
const Engine::ResetHook reset([] {
    Debugger::Close();
    Debugger::useLog = true;
    Debugger::threadStack.clear();
    Debugger::exceptionLogger = nullptr;
    luaCB = {};
});

/// A formatted line in a pooled buffer. One buffer would not do, because whoever gets a line may log in turn.
class Line {
public:
    explicit Line(std::string_view message)
    {
        using namespace ConstStringTable;
        // A line made while another is still alive takes a different buffer, or starts a new one
        // when the pool is empty.
        if (!linePool.empty()) {
            text = std::move(linePool.back());
            linePool.pop_back();
        }
        text.reserve(LineCapacity);
        const Engine::Time::Date now = Engine::Time::LocalDate();
        text.assign(GetTimeIntern(now.hour)).append(":").append(GetTimeIntern(now.minute)).append(":");
        text.append(GetTimeIntern(now.second)).append(".").append(GetNumIntern(now.millisecond)).append("-");
        text.append(GetNumIntern(Engine::Time::FrameCount() % FrameModulus)).append(": ").append(message).append("\n");
    }
    // A copy would hand a second buffer to the pool for the same line.
    Line(const Line&) = delete;
    ~Line() { linePool.push_back(std::move(text)); }

    std::string text;
};

void WriteOwnError(std::string_view text)
{
    // A count and not a flag, so that when one error is written inside another, the hook stays
    // quiet until the outer one is done.
    ++errLvl;
    const ScopeExit leave([] { --errLvl; });
    Engine::Log::Error(text);
}

void WriteTagged(LogKind kind, std::string_view tag, const Line& line)
{
    Engine::Log::Write(kind, std::string(tag) + ": " + line.text);
}

/// What the callback itself logs does not come back to it, and its failure goes to the engine's log alone.
void TellScripts(Level level, const Line& line)
{
    if (!luaCB || insideLuaCB)
        return;
    // The callback may itself call SetLog2LuaEnable(false), which clears luaCB. The copy keeps the
    // function alive until the call returns.
    const Engine::LuaFunction callback = luaCB;
    insideLuaCB = true;
    try {
        // Untyped, which spares the copy of the line.
        const Engine::ValueView arguments[] = {{&Engine::ValueTypeOf<Level>(), &level},
                                               {&Engine::ValueTypeOf<std::string>(), &line.text}};
        callback.CallUntyped(arguments, nullptr, nullptr);
    } catch (const std::exception& error) {
        WriteOwnError(error.what());
    }
    insideLuaCB = false;
}

/// Off the main thread, has `log` called there in the next frame and answers true.
bool HandOver(void (*log)(std::string_view), std::string_view str)
{
    if (Engine::MainThread::IsCurrent())
        return false;
    // The text is copied because the caller's view may be gone by the next frame. On the main
    // thread `log` runs from its start again, so useLog is judged then and not now.
    Engine::MainThread::Post([log, text = std::string(str)] { log(text); });
    return true;
}

void WriteOrdinary(LogKind kind, Level level, std::string_view str)
{
    if (!Debugger::useLog)
        return;
    const Line line(str);
    Engine::Log::Write(kind, line.text);
    Debugger::WriteGame(line.text);
    TellScripts(level, line);
}

void WriteFromScript(LogKind kind, std::string_view tag, std::string_view str)
{
    const Line line(str);
    // The tag goes to the engine's log only. LogLua and LogLuaWarn test useLog before they come
    // here, but LogLuaError does not, so its line reaches game.log even with logging off.
    if (Debugger::useLog)
        WriteTagged(kind, tag, line);
    Debugger::WriteGame(line.text);
}

/// A script's error carries its traceback; for any other, the place that logs it is the best there is.
std::string StackOf(const std::exception& exception)
{
    const std::string_view message = exception.what();
    // From "a.lua:3: bad\nstack traceback:\n\t..." this keeps everything from "stack traceback:"
    // on, and the message before it is left out.
    const std::size_t traceback = message.find("stack traceback:");
    return traceback == std::string_view::npos ? Engine::Log::CurrentStack() : std::string(message.substr(traceback));
}

void WriteException(std::string_view message, const std::exception& exception)
{
    // Set before anything is written, because exceptionLogger is given it below. The scripts'
    // callback is not told of these exceptions; scripts can read the stack from this field.
    Debugger::threadStack = StackOf(exception);
    const Line line(message);
    // With logging off the engine's error log hears nothing; a logger of the scripts' choosing may.
    if (Debugger::useLog)
        WriteOwnError(line.text);
    else if (Debugger::exceptionLogger)
        Debugger::exceptionLogger->Log(line.text, Debugger::threadStack, LogKind::Exception);
    Debugger::WriteGame(line.text);
}

void RotateAndOpen(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    const fs::path current = folder / "game.log";
    const fs::path history = folder / "game_history.log";
    fs::create_directories(folder);
    // The older history goes first to free its name for the rename. Two runs are therefore kept:
    // the present one in game.log and the one before it in game_history.log.
    fs::remove(history);
    if (fs::exists(current))
        fs::rename(current, history);
    // Binary mode keeps line feeds as they are on Windows too, which would otherwise write CR LF.
    fileStreamGame.open(current, std::ios::binary);
    if (!fileStreamGame.is_open())
        throw std::runtime_error(current.string() + " cannot be written");
}

} // namespace

void Debugger::Describe(Engine::Type<Debugger>& type)
{
    type.StaticField("useLog", &useLog)
        .StaticField("threadStack", &threadStack)
        .StaticField("exceptionLogger", &exceptionLogger)
        .StaticMethod("Close", &Close)
        .StaticMethod("LogLua", &LogLua)
        .StaticMethod("LogLuaWarn", &LogLuaWarn)
        .StaticMethod("LogLuaError", &LogLuaError)
        .StaticMethod("LogLuaException", &LogLuaException)
        .StaticMethod("SetLog2LuaEnable", &SetLog2LuaEnable)
        .StaticMethod("WriteGame", &WriteGame);
}

void Debugger::Create(const std::string& path)
{
    // Once only, however often the app restarts.
    Engine::Log::MessageReceived().Remove(&OnLogCallBack);
    Engine::Log::MessageReceived().Add(&OnLogCallBack);
    // A second Create without a Close in between goes on in the same file, with neither a rotation
    // nor another date line.
    if (fileStreamGame.is_open())
        return;
    try {
        RotateAndOpen(path);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("<Debugger> running without a log file: ") + error.what());
    }
    const Engine::Time::Date now = Engine::Time::LocalDate();
    WriteGame(Engine::Strings::Format("{0:D4}_{1:D2}_{2:D2}-{3:D2}_{4:D2}_{5:D2}\n", now.year, now.month, now.day,
                                      now.hour, now.minute, now.second));
}

void Debugger::Close()
{
    Engine::Log::MessageReceived().Remove(&OnLogCallBack);
    fileStreamGame.close();
}

void Debugger::SetLog2LuaEnable(bool enableLog2Lua)
{
    // Enabling twice keeps the function found first. To pick up a redefined DebuggerCB, disable
    // and then enable again.
    if (!enableLog2Lua)
        luaCB = {};
    else if (!luaCB)
        luaCB = LuaManager::FindFunction("DebuggerCB");
}

void Debugger::Log(std::string_view str)
{
    if (!HandOver(&Log, str))
        WriteOrdinary(LogKind::Information, Level::Information, str);
}

void Debugger::Log(std::string_view format, const Arguments& values)
{
    // Tested before formatting, so that a silenced message costs no formatting. LogError has no
    // such test, because errors are written even with logging off.
    if (useLog)
        Log(Engine::Strings::FormatWith(format, values));
}

void Debugger::LogWarning(std::string_view str)
{
    if (!HandOver(&LogWarning, str))
        WriteOrdinary(LogKind::Warning, Level::Warning, str);
}

void Debugger::LogWarning(std::string_view format, const Arguments& values)
{
    if (useLog)
        LogWarning(Engine::Strings::FormatWith(format, values));
}

void Debugger::LogError(std::string_view str)
{
    if (HandOver(&LogError, str))
        return;
    GameSDKLogger::ReportError(std::string(str));
    const Line line(str);
    // The SDK, game.log and the scripts are each served directly here. Were the hook not held off
    // by WriteOwnError, it would send them the same error again.
    WriteOwnError(line.text);
    WriteGame(line.text);
    TellScripts(Level::Error, line);
}

void Debugger::LogError(std::string_view format, const Arguments& values)
{
    LogError(Engine::Strings::FormatWith(format, values));
}

void Debugger::LogException(const std::exception& e)
{
    GameSDKLogger::ReportException(e.what(), e);
    WriteException(e.what(), e);
}

void Debugger::LogException(std::string_view str, const std::exception& e)
{
    GameSDKLogger::ReportException(std::string(str), e);
    // The two texts are joined with nothing between them, so `str` has to bring its own separator,
    // such as "Load failed: ".
    WriteException(std::string(str) + e.what(), e);
}

void Debugger::LogLua(std::string_view tag, std::string_view str)
{
    if (useLog)
        WriteFromScript(LogKind::Information, tag, str);
}

void Debugger::LogLuaWarn(std::string_view tag, std::string_view str)
{
    if (useLog)
        WriteFromScript(LogKind::Warning, tag, str);
}

void Debugger::LogLuaError(std::string_view tag, std::string_view str)
{
    GameSDKLogger::ReportError(std::string(str));
    // Not guarded: with logging on, the hook records it a second time, with a stack.
    WriteFromScript(LogKind::Error, tag, str);
}

void Debugger::LogLuaException(std::string_view message)
{
    GameSDKLogger::ReportExceptionLua(std::string(message));
    const Line line(message);
    if (useLog)
        WriteOwnError(line.text);
    WriteGame(line.text);
    TellScripts(Level::Error, line);
}

std::string Debugger::GetLogFormat(std::string_view str)
{
    const Line line(str);
    return line.text;
}

void Debugger::WriteGame(std::string_view msg)
{
    if (msg.empty() || !fileStreamGame.is_open())
        return;
    // A failed write loses only its own line.
    fileStreamGame.clear();
    // Flushed after each message, so that the lines before a crash are already out of the stream's
    // buffer.
    fileStreamGame.write(msg.data(), std::ssize(msg)).flush();
}

void Debugger::OnLogCallBack(const std::string& condition, const std::string& stackTrace, LogKind type)
{
    const bool isError = type == LogKind::Error;
    // Lets through exceptions, and errors that the logger is not writing itself. Information and
    // warnings stop here, since Log and LogWarning have already written theirs to game.log.
    if (isError ? errLvl > 0 : type != LogKind::Exception)
        return;
    const std::string text = Engine::Strings::Format("{0}：{1}\n{2}", Engine::Log::KindName(type), condition,
                                                     stackTrace.empty() ? Engine::Log::CurrentStack() : stackTrace);
    if (isError)
        GameSDKLogger::ReportError(text);
    else
        GameSDKLogger::ReportExceptionLua(text);
    const Line line(text);
    WriteGame(line.text);
    // Exceptions reach the scripts as Level::Error too, since the callback knows no higher level.
    if (useLog)
        TellScripts(Level::Error, line);
}
