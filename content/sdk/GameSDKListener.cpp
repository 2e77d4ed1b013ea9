/*
 * Sets GameSDK up when the listener is created, and from then on hands it the messages that
 * arrive, each one logged first.
 */
#include "content/sdk/GameSDKListener.h"

#include "content/sdk/GameSDK.h"
#include "content/sdk/GameSDKLogger.h"
#include "content/sdk/SdkJson.h"

using Engine::Strings::Format;

namespace {

/// A login answer carries the player's credentials.
std::string LoggableText(const std::string& param)
{
    const SdkJson::Answer answer = SdkJson::ReadAnswer(param);
    if (answer.cbType != GameSDK::SDKEVENT_TYPE_LOGIN)
        return param;
    // The dereference is valid because an empty cbType differs from the login constant and has
    // already returned above. A succ that is missing or unreadable is logged as 0.
    return Format(R"({{"cbType":{0},"succ":{1}}})", *answer.cbType, answer.succ.value_or(0));
}

} // namespace

ENGINE_TYPE(GameSDKListener, Engine::Component);

void GameSDKListener::Describe(Engine::Type<GameSDKListener>& type)
{
    type.Method("RecvFromSDK", &GameSDKListener::RecvFromSDK, Engine::TemplateOnly);
}

void GameSDKListener::OnCreate()
{
    GameSDKLogger::Log(Format("GameSDKListener.Awake =>\nGameSDK.IsOpenSDK = {0}\nGameSDK.IsOpenVeskSDK = {1}\n",
                              GameSDK::IsOpenSDK(), GameSDK::IsOpenVeskSDK()));
    GameSDK::Init();
}

void GameSDKListener::RecvFromSDK(const std::string& param)
{
    // Only the log line is shortened; GameSDK gets the whole message.
    Engine::Log::Info(LoggableText(param));
    GameSDK::RecvFromSDK(param);
}
