#pragma once

#include "content/sdk/GameSDK.h"
#include "content/sdk/VeskSDKNative_Android.h"
#include "foundation/config/AppConst.h"

namespace Testing {

/// An SDK plug-in that notes what it is sent and never answers.
class RecordingPlugin : public VeskSDK::VeskSDKNative_Android {
public:
    /// Switches the SDK on, with a new one as its plug-in.
    static std::shared_ptr<RecordingPlugin> Install()
    {
        const auto plugin = std::make_shared<RecordingPlugin>();
        Bind(plugin);
        AppConst::sdkMode = 1;
        GameSDK::Provision();
        return plugin;
    }

    std::string ProcessEvent(int event, const std::string& param) override
    {
        events.push_back(std::to_string(event) + " " + param);
        return {};
    }
    void Vesk_LogPoint(const std::string& key, const std::string& value, const std::string& json) override
    {
        logPoints[key].push_back(value + " " + json);
    }
    void Vesk_SendAnalytics(const std::string&, const std::string&, int) override {}

    std::vector<std::string> events;
    std::map<std::string, std::vector<std::string>> logPoints; ///< By key.
};

} // namespace Testing
