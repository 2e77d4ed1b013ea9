/*
 * Starts the environment loop when enabled, tries again every frame until an audio manager exists,
 * and when disabled stops the loop only if one was found.
 */
#include "battle/world/audio/WeatherSound.h"

#include "engine/media/AudioClip.h"

namespace Kestrix {

ENGINE_TYPE(WeatherSound, Engine::Component);

void WeatherSound::Describe(Engine::Type<WeatherSound>& type)
{
    type.Field("clip", &WeatherSound::clip);
}

void WeatherSound::OnFrame()
{
    if (!foundAudioManager)
        TryPlay();
}

void WeatherSound::OnDisable()
{
    if (foundAudioManager)
        AudioManager::StopEnv();
}

void WeatherSound::TryPlay()
{
    foundAudioManager = static_cast<bool>(AudioManager::GetInstance());
    AudioManager::PlayEnv(clip);
}

} // namespace Kestrix
