#pragma once

#include "battle/world/audio/AudioManager.h"

namespace Kestrix {

/// Plays its clip as the environment loop while it is enabled, from the moment that there is a manager.
class WeatherSound : public Engine::Component {
public:
    static void Describe(Engine::Type<WeatherSound>& type);

    AudioManager::Clip clip;

private:
    void OnEnable() override { TryPlay(); }
    void OnFrame() override;
    void OnDisable() override;
    void TryPlay();

    bool foundAudioManager = false;
};

} // namespace Kestrix
