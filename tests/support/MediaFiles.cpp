/*
 * Makes small sound and video files in memory with the real encoders, and measures how loud the
 * engine plays. Tone writes through libsndfile to a temporary file and reads it back, while
 * TheoraVideo encodes colours frame by frame and builds the Ogg pages itself. HearLevel works
 * apart from these, on whatever the running scene plays.
 */
#include "tests/support/MediaFiles.h"

#include "engine/core/Time.h"
#include "engine/media/AudioOutput.h"
#include "engine/scene/Frame.h"

#include <sndfile.h>
#include <theora/theoraenc.h>

#include <cstdio>

namespace Testing {

namespace {

constexpr int SampleRate = 8000;
constexpr int Width = 64;
constexpr int Height = 32;

std::string Tone(float seconds, int format)
{
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * SampleRate)));
    // A second holds 440 whole waves, so starting the index again every 8000 samples leaves no
    // jump and keeps the sine's argument small enough for a float.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin(static_cast<float>(i % SampleRate) * 440 * 2 * Engine::Math::Pi / SampleRate) / 20;

    std::FILE* file = std::tmpfile();
    SF_INFO info{.samplerate = SampleRate, .channels = 1, .format = format};
    // SF_FALSE leaves the descriptor open after sf_close, which has to come before the reading
    // because it completes the file.
    SNDFILE* sound = sf_open_fd(fileno(file), SFM_WRITE, &info, SF_FALSE);
    sf_write_float(sound, samples.data(), std::ssize(samples));
    sf_close(sound);

    std::fseek(file, 0, SEEK_END);
    std::string bytes(static_cast<std::size_t>(std::ftell(file)), 0);
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

void Encode(th_enc_ctx* encoder, Color color)
{
    // Converts to luma and two colour differences in video range. Pure red has a luma of 0.299,
    // which gives 81, 90 and 240; white gives 235, 128 and 128.
    const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    const float values[] = {16 + 219 * luma, 128 + 126 * (color.b - luma), 128 + 160 * (color.r - luma)};
    std::vector<unsigned char> planes[3];
    th_ycbcr_buffer picture;
    for (int i = 0; i < 3; ++i) {
        // The colour planes have half the width and height, 32 x 16 against 64 x 32. Rows run from
        // the top, so filling the first half of a plane colours the upper half of the picture, and
        // 128 in all three planes is the grey below.
        const int shrink = i == 0 ? 1 : 2;
        planes[i].assign(Width / shrink * Height / shrink, 128);
        std::fill_n(planes[i].begin(), planes[i].size() / 2, static_cast<unsigned char>(values[i]));
        picture[i] = {Width / shrink, Height / shrink, Width / shrink, planes[i].data()};
    }
    th_encode_ycbcr_in(encoder, picture);
}

} // namespace

std::string WavTone(float seconds)
{
    return Tone(seconds, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

std::string OggTone(float seconds)
{
    return Tone(seconds, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
}

std::string TheoraVideo(const std::vector<Color>& frames, const std::string& sound)
{
    th_info info;
    th_info_init(&info);
    info.frame_width = info.pic_width = Width;
    info.frame_height = info.pic_height = Height;
    info.fps_numerator = 10;
    info.fps_denominator = 1;
    info.quality = 63;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_comment comment;
    th_comment_init(&comment);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string file;
    ogg_packet packet;
    const auto writePacket = [&] {
        ogg_stream_packetin(&stream, &packet);
        // Flushing after each packet puts it on pages of its own at once, so nothing is left in
        // the stream at the end.
        for (ogg_page page; ogg_stream_flush(&stream, &page);)
            file.append(page.header, page.header + page.header_len).append(page.body, page.body + page.body_len);
    };
    while (th_encode_flushheader(encoder, &comment, &packet) > 0)
        writePacket();
    // The sound's pages go in whole, after the video's headers and before its first frame.
    file += sound;
    for (const Color& color : frames) {
        Encode(encoder, color);
        // Comparing addresses, not colours, marks only the last frame as the end of the stream,
        // even when an earlier one has the same colour.
        while (th_encode_packetout(encoder, &color == &frames.back(), &packet) > 0)
            writePacket();
    }
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    return file;
}

float HearLevel(int frames)
{
    double squares = 0;
    double count = 0;
    for (int frame = 0; frame < frames; ++frame) {
        Engine::Frame::Run();
        const std::vector<float> samples = Engine::AudioOutput::Render(Engine::Time::UnscaledDelta());
        // Skipped frames are still mixed, so the sound moves on. Of 12 frames, 0 to 5 are dropped
        // and 6 to 11 measured. A sine with a peak of 0.05 has a root mean square of about 0.035.
        if (frame < frames / 2)
            continue;
        for (const float sample : samples)
            squares += sample * sample;
        count += static_cast<double>(samples.size());
    }
    return static_cast<float>(std::sqrt(squares / count));
}

} // namespace Testing
