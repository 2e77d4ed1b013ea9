#pragma once

#include "engine/Engine.h"

/// Starts the SDK when it is created, and receives the plug-in's messages. Get it through Singleton: the plug-in
/// addresses it by the name of that object.
class GameSDKListener : public Engine::Component {
public:
    static void Describe(Engine::Type<GameSDKListener>& type);

    void RecvFromSDK(const std::string& param);

private:
    void OnCreate() override;
};
