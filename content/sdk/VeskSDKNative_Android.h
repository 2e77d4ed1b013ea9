#pragma once

#include <memory>
#include <string>

namespace VeskSDK {

/// The three entries of the publisher's plug-in. A port derives its own bridge from this and binds it.
class VeskSDKNative_Android {
public:
    virtual ~VeskSDKNative_Android() = default;

    /// A LocalPlugin until another is bound.
    static VeskSDKNative_Android& Bound();
    static void Bind(std::shared_ptr<VeskSDKNative_Android> plugin);

    virtual std::string ProcessEvent(int event, const std::string& param) = 0;
    virtual void Vesk_LogPoint(const std::string& key, const std::string& value, const std::string& json) = 0;
    virtual void Vesk_SendAnalytics(const std::string& key, const std::string& json, int channel) = 0;

protected:
    /// From any thread. The listener gets it on the next frame, never inside the call that asked.
    static void SendAnswer(std::string json);
};

/// Takes the plug-in's place where there is none. It initialises and logs in, knows no content host (so the backup
/// host is used), and writes analytics to the engine log.
class LocalPlugin : public VeskSDKNative_Android {
public:
    std::string ProcessEvent(int event, const std::string& param) override;
    void Vesk_LogPoint(const std::string& key, const std::string& value, const std::string& json) override;
    void Vesk_SendAnalytics(const std::string& key, const std::string& json, int channel) override;
};

} // namespace VeskSDK
