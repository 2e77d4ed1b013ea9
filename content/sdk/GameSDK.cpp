/*
 * Sends numbered events to the SDK implementation chosen by sdkMode and takes in its JSON answers.
 * Init starts the exchange; a successful init answer then sets the language and requests the
 * login. Answers enter at RecvFromSDK, which updates the shared state in sdk and then tells Lua.
 * The results are read with GetInitInfo and PopLoginInfo.
 */
#include "content/sdk/GameSDK.h"

#include "content/sdk/GameSDKLogger.h"
#include "content/sdk/SdkJson.h"
#include "content/sdk/VeskSDKInterface.h"
#include "engine/core/Reset.h"
#include "foundation/config/AppConst.h"
#include "foundation/lua/LuaManager.h"

#include <memory>

namespace {

constexpr std::size_t MaxLogPointPairs = 7;

struct SdkState {
    GameSDK::State m_InitState = GameSDK::NoAnswer;
    std::string m_InitResultJson;
    GameSDK::State m_LoginState = GameSDK::NoAnswer;
    std::string m_LoginJson;
    std::unique_ptr<VeskSDK::VeskSDKInterface> s_VeskSDKImpl;
    int lastSDKMode = 0;
} sdk;

const Engine::ResetHook reset([] { sdk = {}; });

// Made on first use. In mode 0 a first Init relies on this: lastSDKMode is 0 as well, so it sees
// no change and does not call Provision.
VeskSDK::VeskSDKInterface& Implementation()
{
    if (!sdk.s_VeskSDKImpl)
        GameSDK::Provision();
    return *sdk.s_VeskSDKImpl;
}

void SendInit()
{
    GameSDK::SendToSDK(GameSDK::SDKEVENT_TYPE_INIT, AppConst::devFlags & AppConst::LoggingFlag ? "1" : "0");
}

void OnInitAnswer(GameSDK::State result, const std::string& json)
{
    sdk.m_InitState = result;
    sdk.m_InitResultJson = json;
    // A failed init is asked for again at once, with no limit on the tries.
    if (result != GameSDK::Succeeded)
        return SendInit();
    GameSDK::SendToSDK(GameSDK::SDKEVENT_TYPE_SETLANGUAGE, AppConst::lang);
    // Set before the event is sent, so that an answer arriving during the call is not overwritten
    // by Requested.
    sdk.m_LoginState = GameSDK::Requested;
    GameSDK::SendToSDK(GameSDK::SDKEVENT_TYPE_LOGIN, "");
}

/// Start-up waits for a host without a time limit, so a malformed answer must give one too.
void OnHostAnswer(const SdkJson::Answer& answer)
{
    if (answer.succ == 1 && answer.domainList)
        return AppConst::ReSetUpdateHost(*answer.domainList);
    // The default host is set before the throw, which RecvFromSDK catches and logs.
    AppConst::UseDefaultUpdateHost();
    if (answer.succ == 1)
        throw std::runtime_error("The SDK's domainList is not a string");
}

void Dispatch(const std::string& json)
{
    const SdkJson::Answer answer = SdkJson::ReadAnswer(json);
    // Handled before the check below, because a host answer without succ must still end in a host
    // being set.
    if (answer.cbType == GameSDK::SDKEVENT_TYPE_CDNPATH)
        OnHostAnswer(answer);
    if (!answer.cbType || !answer.succ)
        throw std::runtime_error("The SDK's answer is not a JSON object with the numbers cbType and succ");

    const GameSDK::State result = answer.succ == 1 ? GameSDK::Succeeded : GameSDK::Failed;
    if (answer.cbType == GameSDK::SDKEVENT_TYPE_INIT) {
        OnInitAnswer(result, json);
    } else if (answer.cbType == GameSDK::SDKEVENT_TYPE_LOGIN) {
        sdk.m_LoginState = result;
        sdk.m_LoginJson = json;
    }
}

} // namespace

ENGINE_TYPE(GameSDK);

void GameSDK::Describe(Engine::Type<GameSDK>& type)
{
    type.StaticMethod("IsOpenSDK", &IsOpenSDK)
        .StaticMethod("IsOpenVeskSDK", &IsOpenVeskSDK)
        .StaticMethod("SendToSDK", &SendToSDK)
        .StaticMethod("RecvFromSDK", &RecvFromSDK)
        .StaticMethod("GetInitInfo", &GetInitInfo)
        .StaticMethod("PopLoginInfo", &PopLoginInfo)
        .StaticMethod("LogPoint", &LogPoint)
        .StaticMethod("SendAnalytics", &SendAnalytics);
}

bool GameSDK::IsOpenSDK()
{
    return AppConst::sdkMode != 0;
}

bool GameSDK::IsOpenVeskSDK()
{
    return AppConst::sdkMode == 1;
}

void GameSDK::Provision()
{
    if (IsOpenVeskSDK())
        sdk.s_VeskSDKImpl = std::make_unique<VeskSDK::VeskSDKImpl_Android>();
    else
        sdk.s_VeskSDKImpl = std::make_unique<VeskSDK::StubVeskSDKImpl>();
    sdk.lastSDKMode = AppConst::sdkMode;
}

void GameSDK::Init()
{
    // A mode changed since the last Provision replaces the implementation before anything is sent.
    if (AppConst::sdkMode != sdk.lastSDKMode)
        Provision();
    SendInit();
    if (AppConst::updateHost == AppConst::HostFromSdk) {
        // Marked first, so that a host arriving during the request is kept.
        AppConst::updateHost = AppConst::HostBeingFetched;
        GetUpdateCDNPath();
    }
}

std::string GameSDK::SendToSDK(int e, const std::string& param)
{
    return Implementation().SendToSDK(e, param);
}

void GameSDK::GetUpdateCDNPath()
{
    SendToSDK(SDKEVENT_TYPE_CDNPATH, "");
}

void GameSDK::SavePhoto(const std::string& param)
{
    SendToSDK(SDKEVENT_TYPE_SAVEPHOTO, param);
}

void GameSDK::RecvFromSDK(const std::string& param)
{
    // An answer that cannot be read is logged, and Lua still gets the raw text. The state is
    // updated first, so the handler can already query it.
    try {
        Dispatch(param);
    } catch (const std::exception& error) {
        GameSDKLogger::LogError(error);
    }
    if (const Engine::LuaFunction handler = LuaManager::FindFunction("SDKLuaHandler.RecvFromSDK"))
        handler.Call(param);
}

void GameSDK::GetInitInfo(int& state, std::string& json)
{
    state = sdk.m_InitState;
    json = sdk.m_InitResultJson;
}

// The JSON is still given after the state reads as taken. A pending login stays Requested.
void GameSDK::PopLoginInfo(int& state, std::string& json)
{
    state = sdk.m_LoginState;
    json = sdk.m_LoginJson;
    if (state == Succeeded)
        sdk.m_LoginState = SuccessTaken;
    else if (state == Failed)
        sdk.m_LoginState = FailureTaken;
}

void GameSDK::LogPoint(const std::string& key, const std::string& value, const std::string& json)
{
    Implementation().LogPoint(key, value, json);
}

void GameSDK::SendAnalytics(const std::string& key, const std::string& json, int channel)
{
    Implementation().SendAnalytics(key, json, channel);
}

void GameSDK::LogPointCS(const std::string& key, const std::string& value, const std::vector<std::string>& keyValues)
{
    try {
        // Fourteen strings at most: of 17 given, the last three are dropped. Fewer than two make
        // no pair, so the json is empty.
        const auto taken = std::span(keyValues).first(std::min(keyValues.size(), 2 * MaxLogPointPairs));
        LogPoint(key, value, taken.size() < 2 ? "" : SdkJson::WriteObject(taken));
    } catch (const std::exception& error) {
        GameSDKLogger::LogError(error);
    }
}
