/*
 * Starts, pauses and stops the sounds of a component, each of them an AudioVoice in _voices. Play
 * and PlayOneShot both go through Start, which decides whether the source may sound at all. Voices
 * read pitch, loop and Gain back from the source while they play, which is how changed fields
 * reach them.
 */
#include "engine/media/AudioSource.h"

#include "engine/Engine.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioVoice.h"

namespace Engine {

ENGINE_TYPE(AudioSource, Component);

void AudioSource::Describe(Type<AudioSource>& type)
{
    type.Order(EngineOrder)
        .Field("clip", &AudioSource::clip)
        .Field("output", &AudioSource::output, TemplateOnly)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Property("isPlaying", &AudioSource::IsPlaying)
        .Method("Play", &AudioSource::Play)
        .Method("PlayOneShot", &AudioSource::PlayOneShot, Defaults(1.0f))
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Holds(&AudioSource::_voices);
}

void AudioSource::OnEnable()
{
    if (playOnEnable)
        Play();
}

void AudioSource::Play()
{
    for (const Ref<AudioVoice>& voice : _voices)
        if (!voice->IsOneShot())
            DestroyNow(voice);
    if (clip)
        Start(*clip, 1, false);
}

void AudioSource::PlayOneShot(Ref<AudioClip> oneShot, float volumeScale)
{
    if (oneShot)
        Start(*oneShot, volumeScale, true);
}

// A source that is destroyed, disabled or inactive ignores the request without an error.
void AudioSource::Start(AudioClip& sound, float volumeScale, bool isOneShot)
{
    // Not IsActiveAndEnabled: components that wake before this one may play it already.
    if (IsDestroyed() || !Enabled() || !Owner().ActiveInHierarchy())
        return;
    // Voices that ended by themselves test as null. Dropping them here keeps the list from growing
    // with each one-shot.
    std::erase_if(_voices, [](const Ref<AudioVoice>& voice) { return !voice; });
    _voices.push_back(New<AudioVoice>(*this, sound, AudioVoice::Options{isOneShot, volumeScale}));
}

void AudioSource::Stop()
{
    for (const Ref<AudioVoice>& voice : _voices)
        DestroyNow(voice);
    _voices.clear();
}

void AudioSource::Pause()
{
    for (const Ref<AudioVoice>& voice : _voices)
        voice->SetPaused(true);
}

void AudioSource::UnPause()
{
    for (const Ref<AudioVoice>& voice : _voices)
        voice->SetPaused(false);
}

bool AudioSource::IsPlaying() const
{
    // The null test must come first, since an ended voice stays in the list until the next Start
    // or Stop.
    return std::ranges::any_of(_voices, [](const Ref<AudioVoice>& voice) { return voice && !voice->IsPaused(); });
}

float AudioSource::Gain() const
{
    // The source's own volume cannot amplify, but its output can, through groups above 0 decibels.
    float gain = mute ? 0 : Math::Clamp01(volume) * output.Gain();
    // Without a listener a spatial sound keeps its full gain, like a flat one.
    if (const Ref<AudioListener> listener = spatialBlend > 0 ? AudioListener::Current() : nullptr) {
        const float distance = Vector3::Distance(listener->GetTransform().Position(), GetTransform().Position());
        // Fades with the inverse of the distance: a minDistance of 2 at a distance of 8 gives
        // 0.25, and a spatialBlend of 0.5 softens that to 0.625.
        if (distance > minDistance)
            gain *= Math::Lerp(1, minDistance / distance, spatialBlend);
    }
    return gain;
}

} // namespace Engine
