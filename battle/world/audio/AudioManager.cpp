/*
 * Plays the battle's sounds through sources kept as children of the manager: a fixed pool for
 * general sounds, a set for monster roars, and one loop each for the player's movement, the
 * environment and the music. Static requests to play or stop go to the current `instance` and have
 * no effect without one. Hub events reach the listeners while the component is enabled, and each
 * frame updates the player's loop and the roar cooldowns. The sources of AI units come from the
 * callers and are only registered here, up to a limit.
 */
#include "battle/world/audio/AudioManager.h"

#include "battle/core/ai/UnitAI.h"
#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"

namespace Kestrix {
namespace {

using Clip = AudioManager::Clip;

// OnCreate makes this many general sources, and the search for an idle one runs up to this number
// without looking at the list's size.
constexpr int PoolSize = 10;
constexpr float DefaultVolume = 0.75f;
constexpr float LeastVolumeChange = 0.05f;
// Seconds of cooldown that a new roar source starts with, so no monster roars right after the
// manager is created.
constexpr float FirstRoarDelay = 3;
constexpr float LongestRoarPause = 4;
constexpr float MovingSpeed = 0.15f;

Ref<AudioManager> instance;
// Kept outside the manager, so a volume that was set earlier also applies to the sources of the
// next manager, until the reset hook runs.
float masterVolume = DefaultVolume;

const Engine::ResetHook reset([] {
    instance = nullptr;
    masterVolume = DefaultVolume;
});

// Stores `wanted` and returns true only if it is finite and differs enough: from 0.75, a request
// for 0.78 is dropped and one for 0.85 is taken. The comparison is with the last accepted value,
// so a slow drag in tiny steps still gets through once it has moved far enough.
bool TakeVolume(float& volume, float wanted)
{
    const bool differs = std::isfinite(wanted) && std::abs(volume - wanted) >= LeastVolumeChange;
    if (differs)
        volume = wanted;
    return differs;
}

void Play(Engine::AudioSource& source, const Clip& clip)
{
    source.clip = clip;
    source.Play();
}

// Meant to be called again and again. It starts the source only when the wanted clip changes or
// playback has ended, since starting it on each call would hold the sound at its beginning. A
// state without a clip silences the source.
void UpdateMoveIdleLoop(bool isMoved, Engine::AudioSource& source, const Clip& moveClip, const Clip& idleClip)
{
    const Clip& clip = isMoved ? moveClip : idleClip;
    if (!clip)
        source.Stop();
    else if (source.clip != clip || !source.IsPlaying())
        Play(source, clip);
}

} // namespace

ENGINE_TYPE(AudioManager, Engine::Component);

void AudioManager::Describe(Engine::Type<AudioManager>& type)
{
    type.Field("gameWinClip", &AudioManager::gameWinClip)
        .Field("gameLostClip", &AudioManager::gameLostClip)
        .Field("objectiveCompletedClip", &AudioManager::objectiveCompletedClip)
        .Field("timeWarningClip", &AudioManager::timeWarningClip)
        .Field("timesUpClip", &AudioManager::timesUpClip)
        .Field("playerReloadingClip", &AudioManager::playerReloadingClip)
        .Field("playerDamagedClip", &AudioManager::playerDamagedClip)
        .Field("playerDestroyedClip", &AudioManager::playerDestroyedClip)
        .Field("playerRespawnedClip", &AudioManager::playerRespawnedClip)
        .Field("fireFailedClip", &AudioManager::fireFailedClip)
        .Field("fireAltFailedClip", &AudioManager::fireAltFailedClip)
        .Field("fireAbilityFailedClip", &AudioManager::fireAbilityFailedClip)
        .Field("playerLevelUpClip", &AudioManager::playerLevelUpClip)
        .Field("playMoveIdleSound", &AudioManager::playMoveIdleSound)
        .Field("moveIdleVolume", &AudioManager::moveIdleVolume)
        .Field("playerMoveClip", &AudioManager::playerMoveClip)
        .Field("playerIdleClip", &AudioManager::playerIdleClip)
        .Field("playAIMoveIdleSound", &AudioManager::playAIMoveIdleSound)
        .Field("maxAiAudioSourceCount", &AudioManager::maxAiAudioSourceCount)
        .Field("monsterAudioSourceLimit", &AudioManager::monsterAudioSourceLimit)
        .Field("playBGM", &AudioManager::playBGM)
        .Field("bgm", &AudioManager::bgm)
        .Field("env", &AudioManager::env)
        .StaticMethod("GetInstance", &GetInstance)
        .StaticMethod("GetVolume", &GetVolume)
        .StaticMethod("SetVolume", &SetVolume)
        .StaticMethod("SetBGMVolume", &SetBGMVolume)
        .StaticMethod("StopSound", &StopSound)
        .StaticMethod("PlayEnv", &PlayEnv)
        .StaticMethod("StopEnv", &StopEnv)
        .StaticMethod("UpdateAIMoveIdleSFX", &UpdateAIMoveIdleSFX)
        .StaticMethod("OnAIDestroyed", &OnAIDestroyed)
        .StaticMethod("MonsterRoar", &MonsterRoar)
        .Method("_SetVolume", &AudioManager::_SetVolume)
        .Method("_SetBGMVolume", &AudioManager::_SetBGMVolume)
        .Method("_StopSound", &AudioManager::_StopSound)
        .Method("_PlayEnv", &AudioManager::_PlayEnv)
        .Method("_StopEnv", &AudioManager::_StopEnv)
        .Method("UpdateMonsterSFXCD", &AudioManager::UpdateMonsterSFXCD)
        .Method("OnGameOver", &AudioManager::OnGameOver)
        .Method("OnObjectiveCompleted", &AudioManager::OnObjectiveCompleted)
        .Method("OnTimeWarning", &AudioManager::OnTimeWarning)
        .Method("OnTimeUp", &AudioManager::OnTimeUp)
        .Method("OnPlayerReloading", &AudioManager::OnPlayerReloading)
        .Method("OnPlayerDamaged", &AudioManager::OnPlayerDamaged)
        .Method("OnPlayerDestroyed", &AudioManager::OnPlayerDestroyed)
        .Method("OnPlayerRespawned", &AudioManager::OnPlayerRespawned)
        .Method("OnFireFail", &AudioManager::OnFireFail)
        .Method("OnFireAltFail", &AudioManager::OnFireAltFail)
        .Method("OnAbilityActivationFail", &AudioManager::OnAbilityActivationFail)
        .Method("_PlaySound", &AudioManager::_PlaySound, Engine::Defaults(false))
        .StaticMethod("PlaySound", &PlaySound, Engine::Defaults(false))
        .StaticMethod("PlaySound2", &PlaySound2, Engine::Defaults(false))
        .Holds(&AudioManager::audioSourceList, &AudioManager::moveIdleAudioSource, &AudioManager::aiMoveIdleSrcList,
               &AudioManager::monsterRoarSrcList, &AudioManager::bgmAudioSource, &AudioManager::envAudioSource);
}

void AudioManager::OnCreate()
{
    // The manager created last takes over the static calls.
    instance = this;
    for (int number = 1; number <= PoolSize; ++number)
        audioSourceList.push_back(CreateSource("AudioSource" + std::to_string(number), masterVolume, false));
    for (int i = 0; i < monsterAudioSourceLimit; ++i) {
        const Source source = CreateSource("MonsterAudioSource" + std::to_string(i + 1), masterVolume, false);
        monsterRoarSrcList.push_back({source, FirstRoarDelay});
    }
    // The source has to exist before _PlayEnv runs, which ignores the request otherwise.
    envAudioSource = FindOrCreateLoop("envAudioSource", masterVolume);
    _PlayEnv(env);
    bgmAudioSource = FindOrCreateLoop("bgmAudioSource", bgmVolume);
    if (playBGM && bgm)
        Play(*bgmAudioSource, bgm);
    // The loop's volume is a product, 0.5 * 0.75 = 0.375 for instance, and _SetVolume has to form
    // it in the same way.
    moveIdleAudioSource = FindOrCreateLoop("moveIdleAudioSource", moveIdleVolume * masterVolume);
}

/// A copy of a manager, or its template, may bring the loops along; they keep their own settings.
AudioManager::Source AudioManager::FindOrCreateLoop(const std::string& name, float sourceVolume) const
{
    const Ref<Engine::Transform> present = GetTransform().Find(name);
    const Source source = present ? present->GetComponent<Engine::AudioSource>() : nullptr;
    // A child of that name without an audio source does not count; a new child is then created
    // with the same name. `sourceVolume` matters only in that case.
    return source ? source : CreateSource(name, sourceVolume, true);
}

AudioManager::Source AudioManager::CreateSource(const std::string& name, float sourceVolume, bool loop) const
{
    // Being a child of the manager is what lets FindOrCreateLoop find a loop by its name.
    const Source source = Engine::SceneObject::Create(name, GetTransform())->AddComponent<Engine::AudioSource>();
    source->volume = sourceVolume;
    source->loop = loop;
    return source;
}

// The one list that pairs hub events with their listeners. OnEnable and OnDisable both walk it, so
// a pair added here is subscribed and unsubscribed alike, and the two cannot drift apart.
template <class Visitor>
void AudioManager::ForEachHubListener(Visitor visit)
{
    visit(Kex::onGameOverE, &AudioManager::OnGameOver);
    visit(Kex::onObjectiveCompletedE, &AudioManager::OnObjectiveCompleted);
    visit(Kex::onTimeWarningE, &AudioManager::OnTimeWarning);
    visit(Kex::onTimeUpE, &AudioManager::OnTimeUp);
    visit(Kex::onReloadingE, &AudioManager::OnPlayerReloading);
    visit(Kex::onPlayerDamagedE, &AudioManager::OnPlayerDamaged);
    visit(Kex::onPlayerDestroyedE, &AudioManager::OnPlayerDestroyed);
    visit(Kex::onPlayerRespawnedE, &AudioManager::OnPlayerRespawned);
    visit(Kex::onFireFailE, &AudioManager::OnFireFail);
    visit(Kex::onFireAltFailE, &AudioManager::OnFireAltFail);
    visit(Kex::onAbilityActivationFailE, &AudioManager::OnAbilityActivationFail);
}

void AudioManager::OnEnable()
{
    ForEachHubListener([this](auto& event, auto listener) { event.Add({this, listener}); });
}

void AudioManager::OnDisable()
{
    // No handle is kept from OnEnable; the same object and method identify the listener to remove.
    ForEachHubListener([this](auto& event, auto listener) { event.Remove({this, listener}); });
}

void AudioManager::OnFrame()
{
    UpdatePlayerSFX();
    UpdateMonsterSFXCD();
}

Ref<AudioManager> AudioManager::GetInstance()
{
    // An `instance` that tests false is handed out as a plain null.
    return instance ? instance : nullptr;
}

float AudioManager::GetVolume()
{
    return masterVolume;
}

void AudioManager::SetVolume(float volume)
{
    if (instance)
        instance->_SetVolume(volume);
}

// Carries an accepted volume to the pool, the roar sources and the two loops that follow the
// master volume. The music has its own volume, and AI sources keep the one they got when they were
// registered.
void AudioManager::_SetVolume(float value)
{
    if (!TakeVolume(masterVolume, value))
        return;
    for (const Source& source : audioSourceList)
        source->volume = masterVolume;
    for (const RoarSource& roar : monsterRoarSrcList)
        roar.source->volume = masterVolume;
    if (moveIdleAudioSource)
        moveIdleAudioSource->volume = moveIdleVolume * masterVolume;
    if (envAudioSource)
        envAudioSource->volume = masterVolume;
}

void AudioManager::SetBGMVolume(float volume)
{
    if (instance)
        instance->_SetBGMVolume(volume);
}

void AudioManager::_SetBGMVolume(float value)
{
    // TakeVolume is evaluated first, so the value is stored even without a music source, and
    // OnCreate uses it if it has to create one.
    if (TakeVolume(bgmVolume, value) && bgmAudioSource)
        bgmAudioSource->volume = bgmVolume;
}

int AudioManager::PlaySound2(Clip clip, bool loop)
{
    return instance ? instance->_PlaySound(std::move(clip), loop) : -1;
}

// Returns the index of the source it used, which _StopSound accepts to stop that source alone, or
// -1 when nothing was played.
int AudioManager::_PlaySound(Clip clip, bool)
{
    if (!clip || audioSourceList.empty())
        return -1;
    const int index = GetUnusedAudioSourceIndex();
    Play(*audioSourceList[index], clip);
    return index;
}

// Takes the first idle source. When all ten are busy it falls back to index 0, and the new sound
// replaces the one playing there.
int AudioManager::GetUnusedAudioSourceIndex() const
{
    for (int i = 0; i < PoolSize; ++i) {
        if (!audioSourceList[i]->IsPlaying())
            return i;
    }
    return 0;
}

void AudioManager::StopSound(Clip clip, int index)
{
    if (instance && clip)
        instance->_StopSound(std::move(clip), index);
}

// A negative index stops every pooled source that has the clip. Otherwise index and clip must both
// match, because the source may have been given to another sound since its index was returned.
void AudioManager::_StopSound(Clip clip, int index)
{
    for (int i = 0; i < std::ssize(audioSourceList); ++i) {
        if ((index < 0 || index == i) && audioSourceList[i]->clip == clip)
            audioSourceList[i]->Stop();
    }
}

void AudioManager::PlayEnv(Clip clip)
{
    if (instance)
        instance->_PlayEnv(std::move(clip));
}

void AudioManager::_PlayEnv(Clip clip)
{
    // A null clip leaves the present sound running, so silence takes a call to _StopEnv. The same
    // clip given again starts over.
    if (clip && envAudioSource)
        Play(*envAudioSource, clip);
}

void AudioManager::StopEnv()
{
    if (instance)
        instance->_StopEnv();
}

void AudioManager::_StopEnv()
{
    if (envAudioSource)
        envAudioSource->Stop();
}

void AudioManager::UpdatePlayerSFX() const
{
    // While time stands still the loop is left as it was, neither started nor stopped. One clip is
    // enough to go on; the state that lacks one is silent.
    if (!playMoveIdleSound || (!playerMoveClip && !playerIdleClip) || Engine::Time::Scale() <= 0)
        return;
    if (const Ref<UnitPlayer> player = GameControl::GetPlayer())
        UpdateMoveIdleLoop(player->GetVelocity() > MovingSpeed, *moveIdleAudioSource, playerMoveClip, playerIdleClip);
}

void AudioManager::UpdateAIMoveIdleSFX(Ref<UnitAI> ai, Source source, Clip moveClip, Clip idleClip, float volume)
{
    if (!instance || !source || (!moveClip && !idleClip))
        return;
    // Registration comes first, so a source takes up a place and gets its volume even while
    // `playAIMoveIdleSound` is off. A source beyond the limit gets no loop.
    if (instance->RegisterAISource(source, volume) && ai && instance->playAIMoveIdleSound)
        UpdateMoveIdleLoop(ai->GetMoved(), *source, moveClip, idleClip);
}

// Tells whether the source is registered, adding it if there is room. A known source passes before
// the limit is checked, and its volume is not set again. With a limit of 5, a sixth source is
// refused, but a later call can succeed once a place is free.
bool AudioManager::RegisterAISource(const Source& source, float sourceVolume)
{
    if (std::find(aiMoveIdleSrcList.begin(), aiMoveIdleSrcList.end(), source) != aiMoveIdleSrcList.end())
        return true;
    if (std::ssize(aiMoveIdleSrcList) >= maxAiAudioSourceCount)
        return false;
    aiMoveIdleSrcList.push_back(source);
    source->volume = sourceVolume;
    return true;
}

// Nothing else here removes an entry, so a source that is not reported keeps counting toward
// `maxAiAudioSourceCount`.
void AudioManager::OnAIDestroyed(Source source)
{
    if (instance)
        std::erase(instance->aiMoveIdleSrcList, source);
}

void AudioManager::MonsterRoar(Clip clip)
{
    if (!instance || !clip)
        return;
    for (RoarSource& roar : instance->monsterRoarSrcList) {
        if (roar.cooldown < 0 && !roar.source->IsPlaying()) {
            Play(*roar.source, clip);
            // The cooldown runs from the start of the clip, so it covers the clip's length plus a
            // random pause: a clip of 2 seconds holds its source back for 2 to 6 seconds.
            roar.cooldown = Engine::Random::Range(clip->Length(), clip->Length() + LongestRoarPause);
        }
    }
}

// OnFrame already calls this once per frame, and a further call would count the same time twice.
// The values go on falling below zero, which does no harm because MonsterRoar looks only at the
// sign.
void AudioManager::UpdateMonsterSFXCD()
{
    for (RoarSource& roar : monsterRoarSrcList)
        roar.cooldown -= Engine::Time::Delta();
}

} // namespace Kestrix
