#pragma once

#include "engine/Engine.h"

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Kestrix {

class UnitAI;

/// The battle scene's sound service. The static operations do nothing without a manager or without a clip.
class AudioManager : public Engine::Component {
public:
    using Clip = Ref<Engine::AudioClip>;
    using Source = Ref<Engine::AudioSource>;

    static void Describe(Engine::Type<AudioManager>& type);

    static Ref<AudioManager> GetInstance();
    /// The master volume, which lasts from battle to battle.
    static float GetVolume();
    static void SetVolume(float volume);
    static void SetBGMVolume(float volume);
    /// Once, whatever `loop` says. With all sources busy it cuts off the first.
    static void PlaySound(Clip clip, bool loop = false) { PlaySound2(std::move(clip), loop); }
    /// Answers the source's index, or -1.
    static int PlaySound2(Clip clip, bool loop = false);
    /// Only while that source still plays the clip. A negative index means every source.
    static void StopSound(Clip clip, int index);
    static void PlayEnv(Clip clip);
    static void StopEnv();
    /// Runs an AI unit's own source, if it is among the first few to ask. The master volume does not apply.
    static void UpdateAIMoveIdleSFX(Ref<UnitAI> ai, Source source, Clip moveClip, Clip idleClip, float volume);
    static void OnAIDestroyed(Source source);
    /// On every roar source that is free and rested.
    static void MonsterRoar(Clip clip);

    /// A change of less than 0.05 is ignored, here and for the music.
    void _SetVolume(float value);
    void _SetBGMVolume(float value);
    int _PlaySound(Clip clip, bool loop);
    void _StopSound(Clip clip, int index);
    void _PlayEnv(Clip clip);
    void _StopEnv();
    void UpdateMonsterSFXCD();

    void OnGameOver(bool won) { PlaySound(won ? gameWinClip : gameLostClip); }
    void OnObjectiveCompleted() { PlaySound(objectiveCompletedClip); }
    void OnTimeWarning() { PlaySound(timeWarningClip); }
    void OnTimeUp() { PlaySound(timesUpClip); }
    void OnPlayerReloading() { PlaySound(playerReloadingClip); }
    void OnPlayerDamaged(float) { PlaySound(playerDamagedClip); }
    void OnPlayerDestroyed() { PlaySound(playerDestroyedClip); }
    void OnPlayerRespawned() { PlaySound(playerRespawnedClip); }
    void OnFireFail(const std::string&) { PlaySound(fireFailedClip); }
    void OnFireAltFail(const std::string&) { PlaySound(fireAltFailedClip); }
    void OnAbilityActivationFail(const std::string&) { PlaySound(fireAbilityFailedClip); }

    Clip gameWinClip;
    Clip gameLostClip;
    Clip objectiveCompletedClip;
    Clip timeWarningClip;
    Clip timesUpClip;
    Clip playerReloadingClip;
    Clip playerDamagedClip;
    Clip playerDestroyedClip;
    Clip playerRespawnedClip;
    Clip fireFailedClip;
    Clip fireAltFailedClip;
    Clip fireAbilityFailedClip;
    Clip playerLevelUpClip; ///< For the scripts: no event plays it.
    bool playMoveIdleSound = false;
    float moveIdleVolume = 0.5f; ///< As a share of the master volume.
    Clip playerMoveClip;
    Clip playerIdleClip;
    bool playAIMoveIdleSound = false;
    int maxAiAudioSourceCount = 5;
    int monsterAudioSourceLimit = 2;
    bool playBGM = false;
    Clip bgm;
    Clip env;

private:
    struct RoarSource {
        Source source;
        float cooldown;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    template <class Visitor>
    static void ForEachHubListener(Visitor visit);
    Source CreateSource(const std::string& name, float sourceVolume, bool loop) const;
    Source FindOrCreateLoop(const std::string& name, float sourceVolume) const;
    int GetUnusedAudioSourceIndex() const;
    void UpdatePlayerSFX() const;
    bool RegisterAISource(const Source& source, float sourceVolume);

    std::vector<Source> audioSourceList;
    Source moveIdleAudioSource;
    std::vector<Source> aiMoveIdleSrcList;
    std::vector<RoarSource> monsterRoarSrcList;
    Source bgmAudioSource;
    float bgmVolume = 0.75f;
    Source envAudioSource;
};

} // namespace Kestrix
