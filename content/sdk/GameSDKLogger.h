#pragma once

#include "engine/core/types/Type.h"

/// The SDK's own lines in the engine log, and the error reports that go to the SDK as log points.
class GameSDKLogger {
public:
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
