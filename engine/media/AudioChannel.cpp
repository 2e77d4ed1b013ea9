/*
 * Plays one clip through an OpenAL source. A clip of up to ten seconds goes into a single buffer,
 * which the clip keeps for later channels; a longer one is decoded piece by piece into eight
 * buffers that circulate through the source's queue. Open gives the source its sound before Apply
 * starts it, and Update then refills the queue and hands on the settings until the sound has
 * ended. Source and buffers belong to one generation of the output.
 */
#include "engine/media/AudioChannel.h"

#include "engine/media/AudioOutput.h"

#include <AL/alext.h>

namespace Engine {

namespace {

constexpr float LongestWholeClip = 10;
/// The pieces together carry a stream over a frame of two seconds.
constexpr float PieceSeconds = 0.25f;
/// Mixer groups can amplify, which a channel refuses by default.
constexpr float HighestGain = 100;

void Fill(unsigned buffer, const AudioDecoder& decoder, std::span<const float> samples)
{
    alBufferData(buffer, decoder.Channels() == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), decoder.SampleRate());
}

} // namespace

std::unique_ptr<AudioChannel> AudioChannel::Open(AudioClip& clip, const Settings& settings, float startSeconds)
{
    if (!AudioOutput::Open())
        return nullptr;
    ALuint source = 0;
    alGenSources(1, &source);
    if (source == 0)
        return nullptr;

    // The channel owns the source from here on, so the source is deleted even if a decoder throws
    // below.
    std::unique_ptr<AudioChannel> channel(new AudioChannel(source));
    if (clip.Length() > LongestWholeClip)
        channel->StartStream(clip, startSeconds, settings.loop);
    else
        channel->StartWhole(clip, startSeconds);
    channel->Apply(settings);
    return channel;
}

AudioChannel::AudioChannel(unsigned source) : _source(source), _generation(AudioOutput::Generation())
{
    alSourcef(_source, AL_MAX_GAIN, HighestGain);
    // Sends the channels straight to the matching speakers. Distance is already part of the gain
    // that AudioSource works out.
    alSourcei(_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
}

AudioChannel::~AudioChannel()
{
    // The names went with the old output, and a new one may have given the same numbers to other
    // sounds.
    if (_generation != AudioOutput::Generation())
        return;
    // The source goes first, because OpenAL refuses to delete a buffer that is still attached or
    // queued.
    alDeleteSources(1, &_source);
    if (_stream)
        alDeleteBuffers(static_cast<ALsizei>(_pieces.size()), _pieces.data());
}

void AudioChannel::StartWhole(AudioClip& clip, float startSeconds)
{
    // Decodes on the first play, and again when the output has been reopened since, as the old
    // buffer went with it.
    if (clip._buffer == 0 || clip._bufferGeneration != _generation) {
        AudioDecoder decoder(clip._file);
        alGenBuffers(1, &clip._buffer);
        clip._bufferGeneration = _generation;
        Fill(clip._buffer, decoder, decoder.Read(clip.Length()));
    }
    alSourcei(_source, AL_BUFFER, static_cast<ALint>(clip._buffer));
    alSourcef(_source, AL_SEC_OFFSET, startSeconds);
}

void AudioChannel::StartStream(AudioClip& clip, float startSeconds, bool loop)
{
    _stream = std::make_unique<AudioDecoder>(clip._file);
    _stream->Seek(startSeconds);
    alGenBuffers(static_cast<ALsizei>(_pieces.size()), _pieces.data());
    for (const unsigned buffer : _pieces)
        QueuePiece(buffer, loop);
}

bool AudioChannel::Update(const Settings& settings)
{
    // A whole clip is over when its source stops. A stream's source may also stop because a slow
    // frame let it run dry, so there the queue decides.
    const bool goesOn = _stream ? TopUpStream(settings.loop) : Query(AL_SOURCE_STATE) != AL_STOPPED;
    if (goesOn)
        Apply(settings);
    return goesOn;
}

bool AudioChannel::TopUpStream(bool loop)
{
    for (int played = Query(AL_BUFFERS_PROCESSED); played > 0; --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        QueuePiece(buffer, loop);
    }
    // The piece being played still counts, so the sound goes on until the last one has been
    // unqueued.
    return Query(AL_BUFFERS_QUEUED) > 0;
}

void AudioChannel::QueuePiece(unsigned buffer, bool loop)
{
    std::span<const float> samples = _stream->Read(PieceSeconds);
    if (samples.empty() && loop) {
        _stream->Seek(0);
        samples = _stream->Read(PieceSeconds);
    }
    // At the end of the sound the buffer stays out of the queue. The queue so shrinks to nothing,
    // which TopUpStream reports as the end.
    if (samples.empty())
        return;
    Fill(buffer, *_stream, samples);
    alSourceQueueBuffers(_source, 1, &buffer);
}

void AudioChannel::Apply(const Settings& settings)
{
    alSourcef(_source, AL_GAIN, settings.gain > 0 ? std::min(settings.gain, HighestGain) : 0);
    alSourcef(_source, AL_PITCH, settings.pitch);
    // Looping by the source would repeat the queued pieces only; a stream loops by the seek in
    // QueuePiece.
    alSourcei(_source, AL_LOOPING, settings.loop && !_stream);

    // A stream that has run dry stops by itself, and is started again here.
    const int state = Query(AL_SOURCE_STATE);
    // A source that is already playing is left alone, since alSourcePlay would start it over. A
    // whole clip that has stopped stays stopped.
    if (settings.paused)
        alSourcePause(_source);
    else if (state == AL_INITIAL || state == AL_PAUSED || (state == AL_STOPPED && _stream))
        alSourcePlay(_source);
}

int AudioChannel::Query(int name) const
{
    ALint value = 0;
    alGetSourcei(_source, name, &value);
    return value;
}

} // namespace Engine
