#pragma once

#include "engine/core/types/Type.h"

/// The bridge to the publisher's SDK. It sends numbered events, and gets each answer later as one JSON object, which
/// it acts on and passes to the Lua function SDKLuaHandler.RecvFromSDK. Its state survives a restart.
class GameSDK {
public:
    static constexpr int SDKEVENT_TYPE_INIT = 0;
    static constexpr int SDKEVENT_TYPE_CDNPATH = 2;
    static constexpr int SDKEVENT_TYPE_LOGIN = 5;
    static constexpr int SDKEVENT_TYPE_SAVEPHOTO = 16;
    static constexpr int SDKEVENT_TYPE_SETLANGUAGE = 30;

    /// The states of the initialisation (the first three) and of the login.
    enum State { NoAnswer, Succeeded, Failed, Requested, SuccessTaken, FailureTaken };

    static void Describe(Engine::Type<GameSDK>& type);

    static bool IsOpenSDK();
    static bool IsOpenVeskSDK();
    /// Chooses the implementation by the configured SDK mode.
    static void Provision();
    /// Starts the SDK, and asks it for the content host if the configuration leaves that to it.
    static void Init();

    /// Answers the SDK's immediate reply.
    static std::string SendToSDK(int e, const std::string& param);
    static void GetUpdateCDNPath();
    static void SavePhoto(const std::string& param);
    static void RecvFromSDK(const std::string& param);
    static void GetInitInfo(int& state, std::string& json);
    /// Gives a login's success or failure once; from then on it reads as taken.
    static void PopLoginInfo(int& state, std::string& json);

    static void LogPoint(const std::string& key, const std::string& value, const std::string& json);
    static void SendAnalytics(const std::string& key, const std::string& json, int channel);
    /// `keyValues` alternates names and values; at most seven pairs are sent. It never throws.
    static void LogPointCS(const std::string& key, const std::string& value, const std::vector<std::string>& keyValues);
};
