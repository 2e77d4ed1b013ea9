/*
 * Holds the encoded bytes of a sound file and registers the loaders that make clips from .ogg and
 * .wav assets. AudioChannel decodes from these bytes and fills the buffer, which is freed here.
 */
#include "engine/media/AudioClip.h"

#include "engine/Engine.h"
#include "engine/media/AudioDecoder.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioVoice.h"
#include "engine/media/Ogg.h"

#include <AL/al.h>

namespace Engine {

ENGINE_TYPE(AudioClip, Asset);

namespace {

Ref<Asset> LoadOgg(const AssetFile& file)
{
    return New<AudioClip>(Ogg::StreamOf(file.bytes, Ogg::Vorbis));
}

Ref<Asset> LoadWav(const AssetFile& file)
{
    return New<AudioClip>(Bytes(file.bytes.begin(), file.bytes.end()));
}

const AssetLoader oggLoader(".ogg", typeid(AudioClip), LoadOgg);
const AssetLoader wavLoader(".wav", typeid(AudioClip), LoadWav);

} // namespace

void AudioClip::Describe(Type<AudioClip>& type)
{
    type.Property("length", &AudioClip::Length);
}

// The decoder lives just long enough to measure the length. It reads _file, which must therefore
// stay declared before _length.
AudioClip::AudioClip(Bytes file) : _file(std::move(file)), _length(AudioDecoder(_file).Length()) {}

AudioClip::~AudioClip()
{
    FreeBuffer();
}

void AudioClip::OnUnload()
{
    // Voices go first, since their channels may still use the buffer and bytes released next.
    AudioVoice::StopAllOf(*this);
    FreeBuffer();
    _file = Bytes();
}

void AudioClip::FreeBuffer()
{
    if (_buffer != 0 && _bufferGeneration == AudioOutput::Generation())
        alDeleteBuffers(1, &_buffer);
    _buffer = 0;
}

} // namespace Engine
