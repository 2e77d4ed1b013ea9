#pragma once

#include "engine/core/Log.h"
#include "engine/core/types/TypeInfo.h"

/// Takes exceptions in place of the engine's log while logging is off.
class ILogger : public Engine::Object {
public:
    virtual void Log(const std::string& msg, const std::string& stack, Engine::LogKind type) = 0;
};

/// The one logger. A line goes to the engine's log, game.log, the scripts' `DebuggerCB` and, if it is an error, the
/// SDK's reports. Formats are composite: "{0}", "{1:0.00}". Log, LogWarning and LogError may be called from any thread.
class Debugger {
public:
    using Arguments = std::vector<Engine::Strings::Argument>;

    static void Describe(Engine::Type<Debugger>& type);

    /// Hooks the engine's log and, unless it is open, starts a new game.log in that folder, keeping the last one as
    /// game_history.log. When that fails the app runs without a file.
    static void Create(const std::string& path);
    static void Close();
    static void SetLog2LuaEnable(bool enableLog2Lua);

    static void Log(std::string_view str);
    static void Log(std::string_view format, const Arguments& values);
    template <class... Values>
    static void Log(std::string_view format, const Values&... values)
    {
        if (useLog)
            Log(Engine::Strings::Format(format, values...));
    }
    static void LogWarning(std::string_view str);
    static void LogWarning(std::string_view format, const Arguments& values);
    template <class... Values>
    static void LogWarning(std::string_view format, const Values&... values)
    {
        if (useLog)
            LogWarning(Engine::Strings::Format(format, values...));
    }
    static void LogError(std::string_view str);
    static void LogError(std::string_view format, const Arguments& values);
    template <class... Values>
    static void LogError(std::string_view format, const Values&... values)
    {
        LogError(Engine::Strings::Format(format, values...));
    }
    static void LogException(const std::exception& e);
    static void LogException(std::string_view str, const std::exception& e);

    // The scripts' own lines. Only the exception comes straight back to `DebuggerCB`.
    static void LogLua(std::string_view tag, std::string_view str);
    static void LogLuaWarn(std::string_view tag, std::string_view str);
    static void LogLuaError(std::string_view tag, std::string_view str);
    static void LogLuaException(std::string_view message);

    /// "09:05:07.42-100: hello" and a line feed: the local time, the frame and the message.
    static std::string GetLogFormat(std::string_view str);
    /// Appends to game.log as it is, at once. Never throws.
    static void WriteGame(std::string_view msg);
    static void OnLogCallBack(const std::string& condition, const std::string& stackTrace, Engine::LogKind type);

    static inline bool useLog = true;      ///< Off silences all but errors and exceptions.
    static inline std::string threadStack; ///< Of the last exception logged.
    static inline Ref<ILogger> exceptionLogger;
};
