/*
 * Follows each sound from its start to its end, whether or not a channel could be opened for it.
 * UpdateAll walks the shared list, advances the voices and destroys those that are over. With a
 * channel, the channel tells when the sound ends; without one, the voice counts the time itself.
 */
#include "engine/media/AudioVoice.h"

#include "engine/Engine.h"
#include "engine/media/AudioSource.h"
#include "engine/scene/Frame.h"

namespace Engine {

namespace {

constexpr float LowestPitch = 0.01f;
constexpr float HighestPitch = 10;

std::vector<Ref<AudioVoice>> voices;

void StopAll()
{
    // The list is emptied first, so nothing that happens during the destruction can disturb this
    // walk.
    for (const Ref<AudioVoice>& voice : std::exchange(voices, {}))
        DestroyNow(voice);
}

constexpr int AfterVideo = 2;
const FrameSystem frameSystem(Phase::Media, AudioVoice::UpdateAll, AfterVideo);
const ResetHook reset(StopAll);

} // namespace

AudioVoice::AudioVoice(AudioSource& source, AudioClip& clip, const Options& options)
    : _source(source), _clip(clip), _options(options), _position(options.startSeconds), _startFrame(Time::FrameCount())
{
    _channel = AudioChannel::Open(clip, Settings(), options.startSeconds);
    voices.emplace_back(this);
}

void AudioVoice::SetPaused(bool paused)
{
    _paused = paused;
    if (_channel)
        _channel->Update(Settings());
}

void AudioVoice::TearDown()
{
    MarkDestroyed();
    // The channel goes before the clip, whose bytes a stream still reads.
    _channel.reset();
    _source = nullptr;
    _clip = nullptr;
}

AudioChannel::Settings AudioVoice::Settings() const
{
    const float pitch = _source->pitch * _options.pitch;
    // Pitch stays between 0.01 and 10, because OpenAL takes only positive values: a pitch of 0 or
    // below crawls on at 0.01.
    return {_source->Gain() * _options.volume, pitch > LowestPitch ? std::min(pitch, HighestPitch) : LowestPitch,
            _source->loop && !IsOneShot(), _paused};
}

bool AudioVoice::Advance(float seconds)
{
    if (!_source)
        return false;
    const AudioChannel::Settings settings = Settings();
    if (_channel)
        return _channel->Update(settings);

    // The time of the frame in which it began had passed before.
    if (!_paused && Time::FrameCount() != _startFrame)
        _position += seconds * settings.pitch;
    // The remainder keeps the overshoot: 3.5 seconds into a clip of 3 goes on at 0.5. The position
    // thus stays below the length, and a looping voice does not end.
    if (settings.loop)
        _position = std::fmod(_position, _clip->Length());
    return _position < _clip->Length();
}

void AudioVoice::StopAllOf(const AudioClip& clip)
{
    for (const Ref<AudioVoice>& voice : voices)
        if (voice->_clip == &clip)
            DestroyNow(voice);
}

void AudioVoice::UpdateAll()
{
    for (const Ref<AudioVoice>& voice : voices)
        if (voice && !voice->Advance(Time::UnscaledDelta()))
            DestroyNow(voice);
    // Removal waits until the walk is over, as erasing inside it would invalidate the loop.
    std::erase_if(voices, [](const Ref<AudioVoice>& voice) { return !voice; });
}

} // namespace Engine
