/*
 * Passes the calls of the Android implementation to the bound plug-in, while the stub sends its
 * analytics to GameSDKLogger, where they show only while that log is enabled.
 */
#include "content/sdk/VeskSDKInterface.h"

#include "content/sdk/GameSDKLogger.h"
#include "content/sdk/VeskSDKNative_Android.h"

namespace VeskSDK {

using Engine::Strings::Format;

std::string VeskSDKImpl_Android::SendToSDK(int e, const std::string& param)
{
    // The plug-in is looked up on each call, so one that is bound later is used from the next call
    // on, without a new VeskSDKImpl_Android.
    return VeskSDKNative_Android::Bound().ProcessEvent(e, param);
}

void VeskSDKImpl_Android::LogPoint(const std::string& key, const std::string& value, const std::string& json)
{
    VeskSDKNative_Android::Bound().Vesk_LogPoint(key, value, json);
}

void VeskSDKImpl_Android::SendAnalytics(const std::string& key, const std::string& json, int channel)
{
    VeskSDKNative_Android::Bound().Vesk_SendAnalytics(key, json, channel);
}

void StubVeskSDKImpl::LogPoint(const std::string& key, const std::string& value, const std::string& json)
{
    GameSDKLogger::Log(Format("StubVeskSDKImpl.LogPoint = {0}, {1}, {2}", key, value, json));
}

void StubVeskSDKImpl::SendAnalytics(const std::string& key, const std::string& json, int channel)
{
    GameSDKLogger::Log(Format("StubVeskSDKImpl.SendAnalytics = {0}, {1}, channel {2}", key, json, channel));
}

} // namespace VeskSDK
