#pragma once

#include <string>

namespace VeskSDK {

/// What GameSDK needs of an SDK.
class VeskSDKInterface {
public:
    virtual ~VeskSDKInterface() = default;

    /// Answers the immediate reply; the real answer comes later, as a message to the listener.
    virtual std::string SendToSDK(int e, const std::string& param) = 0;
    virtual void LogPoint(const std::string& key, const std::string& value, const std::string& json) = 0;
    virtual void SendAnalytics(const std::string& key, const std::string& json, int channel) = 0;
};

/// Calls the plug-in.
class VeskSDKImpl_Android : public VeskSDKInterface {
public:
    std::string SendToSDK(int e, const std::string& param) override;
    void LogPoint(const std::string& key, const std::string& value, const std::string& json) override;
    void SendAnalytics(const std::string& key, const std::string& json, int channel) override;
};

/// Logs the analytics, and never answers.
class StubVeskSDKImpl : public VeskSDKInterface {
public:
    std::string SendToSDK(int, const std::string&) override { return {}; }
    void LogPoint(const std::string& key, const std::string& value, const std::string& json) override;
    void SendAnalytics(const std::string& key, const std::string& json, int channel) override;
};

/// Does nothing, and is never chosen on this platform.
class VeskSDKImpl_IOS : public VeskSDKInterface {
public:
    std::string SendToSDK(int, const std::string&) override { return {}; }
    void LogPoint(const std::string&, const std::string&, const std::string&) override {}
    void SendAnalytics(const std::string&, const std::string&, int) override {}
};

} // namespace VeskSDK
