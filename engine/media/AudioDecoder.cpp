/*
 * Decodes a sound file in memory to float samples with libsndfile, whose callbacks read from _file
 * and keep their place in _offset. The constructor opens the sound and turns away unsupported
 * formats; Seek and Read then share one position in it.
 */
#include "engine/media/AudioDecoder.h"

#include "engine/core/math/Math.h"

#include <sndfile.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

constexpr int HighestSampleRate = 384000;

AudioDecoder& DecoderAt(void* address)
{
    return *static_cast<AudioDecoder*>(address);
}

bool IsSupported(const SF_INFO& info)
{
    const int container = info.format & SF_FORMAT_TYPEMASK;
    // SF_COUNT_MAX stands for an unknown length. Requiring at least one frame keeps Length above
    // zero, and AudioVoice takes a remainder by it.
    return (container == SF_FORMAT_OGG || container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX) &&
           info.channels <= 2 && info.samplerate <= HighestSampleRate && info.frames > 0 && info.frames < SF_COUNT_MAX;
}

} // namespace

AudioDecoder::AudioDecoder(ByteSpan file) : _file(file)
{
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* self) -> sf_count_t { return std::ssize(DecoderAt(self)._file); };
    io.tell = [](void* self) -> sf_count_t { return DecoderAt(self)._offset; };
    io.seek = [](sf_count_t offset, int origin, void* self) -> sf_count_t {
        AudioDecoder& decoder = DecoderAt(self);
        const sf_count_t size = std::ssize(decoder._file);
        const sf_count_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? decoder._offset : size;
        // Keeps the offset between 0 and the size: at 90 of 100 bytes, a step of 20 is cut to 10
        // and ends at 100.
        return decoder._offset = base + std::clamp(offset, -base, size - base);
    };
    io.read = [](void* to, sf_count_t count, void* self) -> sf_count_t {
        AudioDecoder& decoder = DecoderAt(self);
        count = std::clamp<sf_count_t>(count, 0, std::ssize(decoder._file) - decoder._offset);
        std::copy_n(decoder._file.begin() + decoder._offset, count, static_cast<std::uint8_t*>(to));
        decoder._offset += count;
        return count;
    };

    SF_INFO info{};
    // The callbacks get this address for as long as the sound is open, so the decoder must stay
    // where it is.
    _sound = sf_open_virtual(&io, SFM_READ, &info, this);
    if (!_sound)
        throw std::runtime_error(sf_strerror(nullptr));
    if (!IsSupported(info)) {
        // The destructor does not run when the constructor throws, so the sound is closed here.
        sf_close(_sound);
        throw std::runtime_error("not mono or stereo Ogg or WAV sound of a known length");
    }
    _frames = info.frames;
    _channels = info.channels;
    _sampleRate = info.samplerate;
}

AudioDecoder::~AudioDecoder()
{
    sf_close(_sound);
}

void AudioDecoder::Seek(float seconds)
{
    // A float counts whole frames exactly only up to 16777216, which is under six minutes at 48000
    // Hz; hence the double.
    const auto frame = Math::ToInt<std::int64_t>(static_cast<double>(seconds) * _sampleRate);
    sf_seek(_sound, std::clamp<std::int64_t>(frame, 0, _frames), SEEK_SET);
}

std::span<const float> AudioDecoder::Read(float seconds)
{
    // A frame holds one sample for each channel: 0.25 seconds of stereo at 44100 Hz are 11025
    // frames and 22050 floats.
    const int frames = Math::CeilToInt(seconds * static_cast<float>(_sampleRate));
    _samples.resize(static_cast<std::size_t>(frames) * _channels);
    const sf_count_t read = std::max<sf_count_t>(sf_readf_float(_sound, _samples.data(), frames), 0);
    return {_samples.data(), static_cast<std::size_t>(read * _channels)};
}

} // namespace Engine
