/*
 * Plays a clip by moving a time forward and showing the frame that belongs to it. UpdateAll first
 * runs Advance on the players, which finishes preparing and moves the time, then Present, which
 * decodes, draws and keeps the sound in step. Play, Pause and Prepare mostly set flags for these
 * two passes to read. The decoder lives from the end of preparing until Stop; the screen and the
 * voice are made when needed and dropped when the picture or sound ends.
 */
#include "engine/media/VideoPlayer.h"

#include "engine/Engine.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioVoice.h"
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoScreen.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"

namespace Engine {

ENGINE_ENUM(VideoRenderMode, CameraFarPlane, CameraNearPlane, RenderTexture, MaterialOverride, ScriptOnly);
ENGINE_ENUM(VideoAspectRatio, FitInside, FitOutside, Stretch);
ENGINE_ENUM(VideoAudioOutput, None, AudioSource);
ENGINE_TYPE(VideoPlayer, Component);

namespace {

constexpr float HighestSpeed = 10;

Roster<VideoPlayer> players;

constexpr int AfterParticles = 1;
const FrameSystem frameSystem(Phase::Media, VideoPlayer::UpdateAll, AfterParticles);
const ResetHook reset([] { players.Clear(); });

} // namespace

void VideoPlayer::Describe(Type<VideoPlayer>& type)
{
    using Self = VideoPlayer;
    type.Order(EngineOrder)
        .Property("clip", &Self::Clip, &Self::SetClip, ScriptAndTemplate)
        .Field("renderMode", &Self::renderMode)
        .Field("aspectRatio", &Self::aspectRatio)
        .Field("targetCamera", &Self::targetCamera)
        .Field("targetTexture", &Self::targetTexture)
        .Field("targetRenderer", &Self::targetRenderer)
        .Field("audioOutputMode", &Self::audioOutputMode)
        .Field("targetAudioSource", &Self::targetAudioSource)
        .Field("playbackSpeed", &Self::playbackSpeed)
        .Field("isLooping", &Self::isLooping)
        .Field("playOnEnable", &Self::playOnEnable)
        .Field("waitForFirstFrame", &Self::waitForFirstFrame)
        .Field("skipOnDrop", &Self::skipOnDrop)
        .Field("prepareCompleted", &Self::prepareCompleted, ScriptOnly)
        .Field("loopPointReached", &Self::loopPointReached, ScriptOnly)
        .Property("isPrepared", &Self::IsPrepared)
        .Property("isPlaying", &Self::IsPlaying)
        .Property("time", &Self::Time)
        .Property("texture", &Self::Picture)
        .Method("Prepare", &Self::Prepare)
        .Method("Play", &Self::Play)
        .Method("Pause", &Self::Pause)
        .Method("Stop", &Self::Stop)
        .Holds(&Self::_clip, &Self::_voice);
}

// Defined here, where VideoDecoder and VideoScreen are complete types, as their unique_ptr members
// require.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::OnEnable()
{
    players.Join(*this);
    if (playOnEnable)
        Play();
}

void VideoPlayer::OnDisable()
{
    // The decoder, the time and the playing flag stay, so enabling it again carries on from the
    // same place.
    _screen.reset();
    StopSound();
}

void VideoPlayer::SetClip(Ref<VideoClip> clip)
{
    if (clip == _clip)
        return;
    // The decoder was built from the old clip's headers and must go with it.
    Stop();
    _clip = std::move(clip);
}

void VideoPlayer::Prepare()
{
    // Only a request: the decoder is made in Advance. On a player already prepared, the decoder is
    // kept and the event is raised again.
    _preparing = static_cast<bool>(_clip);
}

void VideoPlayer::Play()
{
    if (!_clip)
        return;
    // A clip that ran out without looping rests exactly at its length.
    if (_time >= _clip->Length())
        _time = 0;
    if (!IsPrepared())
        Prepare();
    // Pause clears only the first of these, so a paused picture is still presented; Stop clears
    // both.
    _playing = _shown = true;
}

void VideoPlayer::Pause()
{
    _playing = false;
    StopSound();
}

void VideoPlayer::Stop()
{
    Pause();
    _preparing = _shown = false;
    _time = 0;
    _screen.reset();
    _decoder.reset();
}

Ref<Texture> VideoPlayer::Picture() const
{
    return _decoder ? _decoder->Picture() : nullptr;
}

void VideoPlayer::UpdateAll()
{
    players.ForEach([](VideoPlayer& player) { player.Advance(Engine::Time::UnscaledDelta()); });
    // Apart, so that a video started by the end of another follows it without an empty frame.
    players.ForEach([](VideoPlayer& player) { player.Present(); });
}

void VideoPlayer::Advance(float seconds)
{
    if (!_clip)
        return Stop();
    if (_preparing) {
        FinishPreparing();
        if (waitForFirstFrame)
            return;
    }
    // Asked anew, because a handler of prepareCompleted may have paused or stopped the player or
    // changed its clip.
    if (IsPlaying() && IsPrepared() && _clip)
        PlayOn(seconds);
}

void VideoPlayer::FinishPreparing()
{
    // Cleared before the event, so that a handler's own call of Prepare is not undone.
    _preparing = false;
    if (!_decoder) {
        _decoder = std::make_unique<VideoDecoder>(_clip->_headers);
        // Decoding the first frame now gives the handlers a texture to read.
        _decoder->Show(_clip->_frames, 0);
    }
    prepareCompleted(this);
}

void VideoPlayer::PlayOn(float seconds)
{
    const double step = static_cast<double>(seconds) * Speed();
    // At 25 frames a second the cap is 0.04: a late step of 0.1 seconds then moves on by one
    // picture instead of skipping some.
    _time += skipOnDrop ? step : std::min(step, 1 / _clip->FrameRate());
    if (_time < _clip->Length())
        return;

    // In a loop, Present then starts a new voice at the wrapped time.
    StopSound();
    // The overshoot is kept: with a length of 10, a time of 10.03 becomes 0.03. Time and flag are
    // set before the event, so a handler that calls Play or Stop has the last word.
    _time = isLooping ? std::fmod(_time, _clip->Length()) : _clip->Length();
    _playing = isLooping;
    loopPointReached(this);
}

void VideoPlayer::Present()
{
    if (!_shown || !IsPrepared() || !_clip)
        return;
    // At the very end the time points one past the last frame: 4 seconds at 25 a second give 100,
    // held to 99 of 100 frames.
    _decoder->Show(_clip->_frames, std::min(Math::ToInt(_time * _clip->FrameRate()), _clip->FrameCount() - 1));
    if (!_screen)
        _screen = std::make_unique<VideoScreen>();
    _screen->Show(*this, *_decoder->Picture());
    FollowWithSound();
}

void VideoPlayer::FollowWithSound()
{
    const Ref<AudioClip> sound = _clip->Sound();
    const bool isHeard = audioOutputMode == VideoAudioOutput::AudioSource && targetAudioSource &&
                         targetAudioSource->IsActiveAndEnabled();
    if (!_playing || !sound || !isHeard || Speed() == 0)
        return StopSound();
    // A track may be shorter than the pictures: with 8 seconds of sound, none is started at 9. The
    // start position lines the voice up after a pause, a loop or a late switch to sound.
    if (_voice.IsNull() && _time < sound->Length())
        _voice = New<AudioVoice>(*targetAudioSource, *sound,
                                 AudioVoice::Options{.pitch = Speed(), .startSeconds = static_cast<float>(_time)});
    // playbackSpeed may change while the voice plays.
    if (_voice)
        _voice->SetPitch(Speed());
}

void VideoPlayer::StopSound()
{
    // The member is emptied first, which also lets FollowWithSound start a new voice later.
    DestroyNow(std::exchange(_voice, nullptr));
}

float VideoPlayer::Speed() const
{
    // Negative values and NaN fail the comparison and give 0, which holds the time still; 25 gives
    // 10.
    return playbackSpeed > 0 ? std::min(playbackSpeed, HighestSpeed) : 0;
}

} // namespace Engine
