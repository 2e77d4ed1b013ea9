#pragma once

#include "engine/core/types/Type.h"

/// Network facts for the SDK's log points.
class GameSDKTool {
public:
    static void Describe(Engine::Type<GameSDKTool>& type);

    /// The first address of the URL's host, or none on an error. The lookup blocks.
    static std::optional<std::string> UrlToIp(const std::string& url);
    /// Upper-case hexadecimal digits; empty when the device has none.
    static std::string GetMacAddress();
};
