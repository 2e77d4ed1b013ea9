#pragma once

#include "engine/Engine.h"
#include "foundation/pools/Singleton.h"

/// Starts the SDK when it is created, and receives the plug-in's messages. Get it through Instance: the plug-in
/// addresses it by the name of that object.
class GameSDKListener : public Singleton<GameSDKListener> {
public:
    static void Describe(Engine::Type<GameSDKListener>& type);

    void RecvFromSDK(const std::string& param);

private:
    void OnCreate() override;
};
