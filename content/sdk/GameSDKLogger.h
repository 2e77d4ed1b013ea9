#pragma once

#include "engine/core/types/Type.h"

/// The SDK's own lines in the engine log, and the error reports that go to the SDK as log points.
class GameSDKLogger {
public:
    struct InternalTool {
        /// The message and a line per frame. A native exception carries no stack, so the frames are the catcher's.
        static std::string HandleException(const std::exception& ex);
    };

    static void Describe(Engine::Type<GameSDKLogger>& type);

    static void SetEnable(bool enable);

    // Silent unless enabled.

    static void Log(const std::string& message);
    static void LogError(const std::string& message);
    static void LogError(const std::exception& ex);
    static void LogError(const std::string& content, const std::exception& ex);

    // Sent whether enabled or not, each distinct text at most four times per process. They never throw.

    static void ReportError(const std::string& error);
    static void ReportExceptionLua(const std::string& error);
    static void ReportException(const std::string& name, const std::exception& ex);
};
