/*
 * Plays background music on one audio source and effects on another, and sets their levels on two
 * mixers. OnCreate registers the instance and collects the sources; LoadMixer then loads the
 * mixers and routes the sources to them. Until then the volume methods do nothing, because
 * SetLevel skips a mixer that is null. Playing, stopping, pausing and resuming look their source
 * up by index and do nothing if it is missing.
 */
#include "content/audio/AudioManager.h"

#include "content/resources/ResourceManager.h"
#include "engine/media/AudioSource.h"

#include <fmt/format.h>

ENGINE_TYPE(AudioManager, Engine::Component);

namespace {

// Indices into _audioSources, so the order of the AudioSource components decides which one plays
// music.
constexpr int Music = 0;
constexpr int Effects = 1;
constexpr std::size_t SourceCount = 2;

// Each is a resource key and the module that keeps it loaded.
constexpr const char* MasterMixer = "MasterMixer";
constexpr const char* SoundEffectMixer = "SoundEffectMixer";

// The first three are parameters of the master mixer, the last one of the sound effect mixer.
constexpr const char* MasterVolume = "MasterVolume";
constexpr const char* MusicVolume = "BGMusicVolume";
constexpr const char* SoundEffectVolume = "SoundEffectVolume";
constexpr const char* FightEffectVolume = "FightEffectVolume";

const Engine::ResetHook reset([] { AudioManager::instance = nullptr; });

// Maps a volume from 0 to 1 linearly onto minVolume to maxVolume. With limits of -80 and 0, for
// example, 0.5 would give -40. Nothing is clamped, so a volume outside 0 to 1 gives a level
// outside the limits.
float Decibels(float volume)
{
    return volume * (AudioManager::maxVolume - AudioManager::minVolume) + AudioManager::minVolume;
}

void SetLevel(const Ref<Engine::AudioMixer>& mixer, const char* parameter, float decibels)
{
    if (mixer && !mixer->SetFloat(parameter, decibels))
        Engine::Log::Warning(fmt::format("<AudioManager> the mixer {} does not expose {}", mixer->name, parameter));
}

Ref<Engine::AudioClip> LoadClip(const std::string& soundPath, const std::string& moduleName)
{
    const Ref<ResourceManager>& resources = ResourceManager::instance;
    return resources ? resources->LoadObject<Engine::AudioClip>(soundPath, moduleName) : nullptr;
}

// Needs a ResourceManager instance, unlike LoadClip, which answers null without one. OnDestroy
// gives the module reference back.
Ref<Engine::AudioMixer> LoadAndKeep(const char* name)
{
    Ref<Engine::AudioMixer> mixer = ResourceManager::instance->LoadObject<Engine::AudioMixer>(name, name);
    ResourceManager::instance->AddModuleRef(name);
    return mixer;
}

} // namespace

void AudioManager::Describe(Engine::Type<AudioManager>& type)
{
    type.StaticField("instance", &instance)
        .Field("audioMixer", &AudioManager::audioMixer)
        .Field("soundEffectMixer", &AudioManager::soundEffectMixer)
        .Method("OnInit", &AudioManager::OnInit)
        .Method("PlayBGM", &AudioManager::PlayBGM)
        .Method("ResumeBGM", &AudioManager::ResumeBGM)
        .Method("PauseBGM", &AudioManager::PauseBGM)
        .Method("StopBGM", &AudioManager::StopBGM)
        .Method("PlaySound", &AudioManager::PlaySound, Engine::Defaults(false))
        .Method("Pause", &AudioManager::Pause)
        .Method("Resume", &AudioManager::Resume)
        .Method("IsPlaying", &AudioManager::IsPlaying)
        .Method("ClearAllClip", &AudioManager::ClearAllClip)
        .Method("SetMasterVolume", &AudioManager::SetMasterVolume)
        .Method("SetBackgroundMusicVolume", &AudioManager::SetBackgroundMusicVolume)
        .Method("MuteBGM", &AudioManager::MuteBGM)
        .Method("SetSoundEffectVolume", &AudioManager::SetSoundEffectVolume)
        .Method("MuteSoundEffect", &AudioManager::MuteSoundEffect)
        .Method("SetFightEffectVolume", &AudioManager::SetFightEffectVolume)
        .Method("DisableFightVolume", &AudioManager::DisableFightVolume)
        .Method("EnableFightVolume", &AudioManager::EnableFightVolume)
        .Holds(&AudioManager::_audioSources);
}

void AudioManager::OnCreate()
{
    instance = this;
    _audioSources = GetComponents<Engine::AudioSource>();
}

void AudioManager::OnDestroy()
{
    if (ResourceManager::instance) {
        ResourceManager::instance->DelModuleRef(MasterMixer);
        ResourceManager::instance->DelModuleRef(SoundEffectMixer);
    }
    // A manager created later may have taken the place already, and must keep it.
    if (instance == this)
        instance = nullptr;
}

void AudioManager::LoadMixer()
{
    audioMixer = LoadAndKeep(MasterMixer);
    soundEffectMixer = LoadAndKeep(SoundEffectMixer);
    // Remembers the mixer's own level, in decibels, for EnableFightVolume; 0 if the mixer does not
    // have the parameter.
    if (soundEffectMixer)
        fightValue = soundEffectMixer->GetFloat(FightEffectVolume).value_or(0);
    if (_audioSources.size() == SourceCount) {
        Route(Music, audioMixer, "MainBgm");
        Route(Effects, soundEffectMixer, "UIEffect");
    }
}

Engine::Sequence AudioManager::OnInit()
{
    co_await Engine::NextFrame();
}

Ref<Engine::AudioSource> AudioManager::Source(int idx) const
{
    return idx >= 0 && idx < std::ssize(_audioSources) ? _audioSources[idx] : nullptr;
}

// Connects a source to a named group of a mixer. If the group is not found, a warning is logged
// and the source keeps its former output.
void AudioManager::Route(int idx, const Ref<Engine::AudioMixer>& mixer, const std::string& group)
{
    const Ref<Engine::AudioSource> source = Source(idx);
    if (!source || !mixer)
        return;
    if (const std::optional<Engine::AudioOutputGroup> output = mixer->FindGroup(group))
        source->output = *output;
    else
        Engine::Log::Warning(fmt::format("<AudioManager> the mixer {} has no group \"{}\"", mixer->name, group));
}

void AudioManager::PlayBGM(const std::string& soundPath, const std::string& moduleName, const std::string& mixer)
{
    // Asking for the current track again only resumes it, so the music does not start over; the
    // module and mixer arguments are then ignored.
    if (soundPath == bgm)
        return Resume(Music);
    bgm = soundPath;
    const Ref<Engine::AudioClip> clip = LoadClip(soundPath, moduleName);
    Route(Music, audioMixer, mixer);
    Play(Music, clip, true);
}

void AudioManager::ResumeBGM()
{
    Resume(Music);
}

void AudioManager::PauseBGM()
{
    Pause(Music);
}

void AudioManager::StopBGM()
{
    // Without this, PlayBGM with the same path would take the track for the current one and only
    // resume it instead of starting it.
    bgm.clear();
    Stop(Music);
}

void AudioManager::PlaySound(const std::string& soundPath, const std::string& moduleName, bool loop)
{
    Play(Effects, LoadClip(soundPath, moduleName), loop);
}

void AudioManager::Play(int idx, Ref<Engine::AudioClip> clip, bool loop)
{
    const Ref<Engine::AudioSource> source = Source(idx);
    if (!source)
        return;
    source->loop = loop;
    source->clip = clip;
    if (idx == Music)
        source->Play();
    else
        source->PlayOneShot(clip);
}

void AudioManager::Stop(int idx)
{
    if (const Ref<Engine::AudioSource> source = Source(idx))
        source->Stop();
}

void AudioManager::Pause(int idx)
{
    // IsPlaying is false for a missing source, so the source needs no null check here.
    if (IsPlaying(idx))
        Source(idx)->Pause();
}

void AudioManager::Resume(int idx)
{
    // Acts only on a source that is silent, so calling it during playback changes nothing.
    if (const Ref<Engine::AudioSource> source = Source(idx); source && !source->IsPlaying())
        source->UnPause();
}

bool AudioManager::IsPlaying(int idx) const
{
    const Ref<Engine::AudioSource> source = Source(idx);
    return source && source->IsPlaying();
}

void AudioManager::ClearAllClip()
{
    for (const Ref<Engine::AudioSource>& source : _audioSources) {
        source->Stop();
        source->clip = nullptr;
    }
}

void AudioManager::SetMasterVolume(float volume)
{
    SetLevel(audioMixer, MasterVolume, Decibels(volume));
}

void AudioManager::SetBackgroundMusicVolume(float volume)
{
    SetLevel(audioMixer, MusicVolume, Decibels(volume));
}

void AudioManager::MuteBGM()
{
    // muteVolume is already in decibels, so it bypasses the conversion. The former level is not
    // kept; SetBackgroundMusicVolume sets one again.
    SetLevel(audioMixer, MusicVolume, muteVolume);
}

void AudioManager::SetSoundEffectVolume(float volume)
{
    SetLevel(audioMixer, SoundEffectVolume, Decibels(volume));
}

void AudioManager::MuteSoundEffect()
{
    SetLevel(audioMixer, SoundEffectVolume, muteVolume);
}

void AudioManager::SetFightEffectVolume(float volume)
{
    SetLevel(soundEffectMixer, FightEffectVolume, Decibels(volume));
}

void AudioManager::DisableFightVolume()
{
    SetLevel(soundEffectMixer, FightEffectVolume, muteVolume);
}

void AudioManager::EnableFightVolume()
{
    // Returns to the level read in LoadMixer, not to one given to SetFightEffectVolume since.
    SetLevel(soundEffectMixer, FightEffectVolume, fightValue);
}
