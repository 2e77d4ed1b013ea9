/*
 * Writes the SDK's lines to the engine log behind an on/off switch, and sends error reports to
 * GameSDK whatever that switch says. The report methods meet in Report, which counts each text in
 * errCnt so that a repeating error cannot flood the SDK. An exception raised while reporting is
 * caught there and goes to the switched log instead of the caller.
 */
#include "content/sdk/GameSDKLogger.h"

#include "content/sdk/GameSDK.h"
#include "content/sdk/SdkJson.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"

using Engine::LogKind;
using Engine::Strings::Format;

namespace {

constexpr int MaxReportsPerText = 4;
constexpr const char* ErrorId = "10030010";
constexpr const char* ExceptionId = "10030011";

bool s_Enable = false;
std::unordered_map<std::string, int> errCnt;

const Engine::ResetHook reset([] {
    s_Enable = false;
    errCnt.clear();
});

void WriteTagged(LogKind kind, const std::string& message)
{
    Engine::Log::Write(kind, "<B>[SDK]</B>: " + message);
}

void Report(const std::string& countedText, const char* id, const char* kind, const std::string& actName,
            const std::optional<std::string>& detail)
{
    try {
        // A text not seen before starts at 0, so its first four calls pass and the fifth finds 4
        // and returns. The count goes up before the send, so a send that fails still uses up one
        // of the four.
        int& count = errCnt[countedText];
        if (count == MaxReportsPerText)
            return;
        ++count;
        std::vector<std::string> keyValues{"classifiedId", id, "classifiedName", kind, "actId", id, "actName", actName};
        if (detail)
            keyValues.insert(keyValues.end(), {"detail", *detail});
        GameSDK::LogPoint("1003", "role-act", SdkJson::WriteObject(keyValues));
    } catch (const std::exception& error) {
        GameSDKLogger::Log(error.what());
    }
}

} // namespace

ENGINE_TYPE(GameSDKLogger);

void GameSDKLogger::Describe(Engine::Type<GameSDKLogger>& type)
{
    type.StaticMethod("SetEnable", &SetEnable).StaticMethod("ReportError", &ReportError);
}

void GameSDKLogger::SetEnable(bool enable)
{
    if (enable == s_Enable)
        return;
    // Written directly, because Log would drop this line when the switch goes from off to on.
    WriteTagged(LogKind::Information, Format("GameSDKLogger.SetEnable => {0} to {1}", s_Enable, enable));
    s_Enable = enable;
}

void GameSDKLogger::Log(const std::string& message)
{
    if (s_Enable)
        WriteTagged(LogKind::Information, message);
}

void GameSDKLogger::LogError(const std::string& message)
{
    if (s_Enable)
        WriteTagged(LogKind::Error, message);
}

void GameSDKLogger::LogError(const std::exception& ex)
{
    LogError(ex.what());
}

void GameSDKLogger::LogError(const std::string& content, const std::exception& ex)
{
    LogError(content + ex.what());
}

void GameSDKLogger::ReportError(const std::string& error)
{
    Report(error, ErrorId, "Error", error, std::nullopt);
}

void GameSDKLogger::ReportExceptionLua(const std::string& error)
{
    Report(error, ExceptionId, "Exception", "LuaException", error);
}

void GameSDKLogger::ReportException(const std::string& name, const std::exception& ex)
{
    // The counted text includes the stack, so one message caught on two different call paths has
    // two separate counts.
    const std::string text = InternalTool::HandleException(ex);
    Report(text, ExceptionId, "Exception", name, text);
}

std::string GameSDKLogger::InternalTool::HandleException(const std::exception& ex)
{
    std::string text = std::string(ex.what()) + '\n';
    // Moves on only when a line is added, so empty lines leave no gap in the numbering. A first
    // frame A::B becomes "#0: A.B () ".
    int index = 0;
    for (const std::string& function : Engine::Strings::Split(Engine::Log::CurrentStack(), '\n'))
        if (!function.empty())
            text += Format("#{0}: {1} () \n", index++, Engine::Strings::Replace(function, "::", "."));
    return text;
}
