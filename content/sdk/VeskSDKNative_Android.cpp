/*
 * Keeps the one plug-in that the SDK calls go to, and posts its answers to the main thread, where
 * the listener object receives them by name.
 */
#include "content/sdk/VeskSDKNative_Android.h"

#include "content/sdk/GameSDK.h"
#include "engine/Engine.h"
#include "engine/core/MainThread.h"

namespace VeskSDK {
namespace {

using Engine::Strings::Format;

std::shared_ptr<VeskSDKNative_Android> bound;
const Engine::ResetHook reset([] { bound = nullptr; });

} // namespace

VeskSDKNative_Android& VeskSDKNative_Android::Bound()
{
    // Also true again after a reset or after binding null, so the next call then makes a new
    // LocalPlugin.
    if (!bound)
        bound = std::make_shared<LocalPlugin>();
    return *bound;
}

void VeskSDKNative_Android::Bind(std::shared_ptr<VeskSDKNative_Android> plugin)
{
    bound = std::move(plugin);
}

void VeskSDKNative_Android::SendAnswer(std::string json)
{
    Engine::MainThread::Post([json = std::move(json)] {
        // Looked up when the posted task runs, not when the answer is sent. An answer that finds
        // no such object then is dropped.
        if (const Ref<Engine::SceneObject> listener = Engine::SceneObject::Find("Singleton_GameSDKListener"))
            listener->SendMessage("RecvFromSDK", json);
    });
}

std::string LocalPlugin::ProcessEvent(int event, const std::string&)
{
    const bool succeeds = event == GameSDK::SDKEVENT_TYPE_INIT || event == GameSDK::SDKEVENT_TYPE_LOGIN;
    // Initialisation and login are answered with succ 1 and the content path with succ 0; other
    // events get no message.
    if (succeeds || event == GameSDK::SDKEVENT_TYPE_CDNPATH)
        SendAnswer(Format(R"({{"cbType":{0},"succ":{1}}})", event, succeeds ? 1 : 0));
    return {};
}

void LocalPlugin::Vesk_LogPoint(const std::string& key, const std::string& value, const std::string& json)
{
    Engine::Log::Info(Format("<SDK> log point {0} {1} {2}", key, value, json));
}

void LocalPlugin::Vesk_SendAnalytics(const std::string& key, const std::string& json, int channel)
{
    Engine::Log::Info(Format("<SDK> analytics {0} {1} channel {2}", key, json, channel));
}

} // namespace VeskSDK
