#include "engine/media/VideoClip.h"

#include "engine/Engine.h"
#include "engine/media/AudioClip.h"
#include "engine/media/VideoDecoder.h"

#include <ogg/ogg.h>

#include <memory>
#include <stdexcept>

namespace Engine {

ENGINE_TYPE(VideoClip, Asset);

namespace {

constexpr std::string_view TheoraMark = "\x80theora";
constexpr std::string_view VorbisMark = "\x01vorbis";
constexpr std::size_t TheoraHeaderCount = 3;

Ref<Asset> Load(const AssetFile& file)
{
    return New<VideoClip>(file.bytes);
}

const AssetLoader ogvLoader(".ogv", typeid(VideoClip), Load);
const AssetLoader oggLoader(".ogg", typeid(VideoClip), Load);

/// Calls `use` with each page of the first stream that starts with `mark`. Throws on a damaged file.
template <class Use>
void ForEachPage(ByteSpan file, std::string_view mark, Use use)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    const std::unique_ptr<ogg_sync_state, int (*)(ogg_sync_state*)> clearSync(&sync, ogg_sync_clear);
    const auto size = static_cast<long>(file.size());
    char* buffer = ogg_sync_buffer(&sync, size);
    if (!buffer)
        throw std::runtime_error("the video is empty or too large");
    std::ranges::copy(file, buffer);
    ogg_sync_wrote(&sync, size);

    std::optional<int> serial;
    for (long read = 0; read < size;) {
        ogg_page page;
        if (ogg_sync_pageout(&sync, &page) != 1)
            throw std::runtime_error("not an Ogg file, or a damaged one");
        read += page.header_len + page.body_len;
        if (!serial && ogg_page_bos(&page) && AsText({page.body, page.body + page.body_len}).starts_with(mark))
            serial = ogg_page_serialno(&page);
        if (serial == ogg_page_serialno(&page))
            use(page);
    }
}

std::vector<Bytes> PicturePackets(ByteSpan file)
{
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0);
    const std::unique_ptr<ogg_stream_state, int (*)(ogg_stream_state*)> clearStream(&stream, ogg_stream_clear);

    std::vector<Bytes> packets;
    ForEachPage(file, TheoraMark, [&](ogg_page& page) {
        if (ogg_page_bos(&page))
            ogg_stream_reset_serialno(&stream, ogg_page_serialno(&page));
        ogg_stream_pagein(&stream, &page);
        for (ogg_packet packet; ogg_stream_packetout(&stream, &packet) == 1;)
            packets.emplace_back(packet.packet, packet.packet + packet.bytes);
    });
    return packets;
}

/// The pages of one stream are an Ogg file of their own.
Bytes SoundFile(ByteSpan file)
{
    Bytes sound;
    ForEachPage(file, VorbisMark, [&](const ogg_page& page) {
        sound.insert(sound.end(), page.header, page.header + page.header_len);
        sound.insert(sound.end(), page.body, page.body + page.body_len);
    });
    return sound;
}

} // namespace

void VideoClip::Describe(Type<VideoClip>& type)
{
    type.Property("width", &VideoClip::Width)
        .Property("height", &VideoClip::Height)
        .Property("frameRate", &VideoClip::FrameRate)
        .Property("frameCount", &VideoClip::FrameCount)
        .Property("length", &VideoClip::Length);
}

VideoClip::VideoClip(ByteSpan file) : _frames(PicturePackets(file))
{
    if (_frames.size() <= TheoraHeaderCount)
        throw std::runtime_error("the file holds no Theora pictures");
    _headers.assign(_frames.begin(), _frames.begin() + TheoraHeaderCount);
    _frames.erase(_frames.begin(), _frames.begin() + TheoraHeaderCount);

    const VideoDecoder decoder(_headers);
    _width = decoder.Width();
    _height = decoder.Height();
    _frameRate = decoder.FrameRate();
    if (Bytes sound = SoundFile(file); !sound.empty())
        _sound = New<AudioClip>(std::move(sound));
}

void VideoClip::OnUnload()
{
    _frames = {};
    DestroyNow(_sound);
}

} // namespace Engine
