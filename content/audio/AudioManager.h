#pragma once

#include "engine/Engine.h"

namespace Engine {
class AudioClip;
class AudioMixer;
class AudioSource;
} // namespace Engine

/// The app-wide sound service outside battles. Its object carries two audio sources: music, then effects.
class AudioManager : public Engine::Component {
public:
    // Decibels. A volume of 0 to 1 maps to the range from minVolume to maxVolume, unclamped.
    static constexpr float maxVolume = 20;
    static constexpr float minVolume = -40;
    static constexpr float muteVolume = -80;

    static void Describe(Engine::Type<AudioManager>& type);

    /// Loads the two mixers, keeps their bundles, and routes the sources.
    void LoadMixer();
    Engine::Sequence OnInit();

    /// The key that is playing already is only resumed. `mixer` names a group of the master mixer.
    void PlayBGM(const std::string& soundPath, const std::string& moduleName, const std::string& mixer);
    void ResumeBGM();
    void PauseBGM();
    void StopBGM();
    /// Effects overlap, and never repeat whatever `loop` says.
    void PlaySound(const std::string& soundPath, const std::string& moduleName, bool loop = false);

    // `idx` is 0 for music and 1 for effects; a source that does not exist is passed over.
    void Play(int idx, Ref<Engine::AudioClip> clip, bool loop);
    void Stop(int idx);
    void Pause(int idx);
    void Resume(int idx);
    bool IsPlaying(int idx) const;
    void ClearAllClip();

    void SetMasterVolume(float volume);
    void SetBackgroundMusicVolume(float volume);
    void MuteBGM();
    void SetSoundEffectVolume(float volume);
    void MuteSoundEffect();
    void SetFightEffectVolume(float volume);
    void DisableFightVolume();
    /// Back to the value that the mixer was loaded with, not the last one set.
    void EnableFightVolume();

    static inline Ref<AudioManager> instance;
    Ref<Engine::AudioMixer> audioMixer;
    Ref<Engine::AudioMixer> soundEffectMixer;

private:
    void OnCreate() override;
    void OnDestroy() override;
    Ref<Engine::AudioSource> Source(int idx) const;
    void Route(int idx, const Ref<Engine::AudioMixer>& mixer, const std::string& group);

    std::vector<Ref<Engine::AudioSource>> _audioSources;
    float fightValue = 0;
    std::string bgm; ///< The key of the music last started, even if it failed to load.
};
