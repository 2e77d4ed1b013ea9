/*
 * Splits a video file into Theora headers, picture packets and an optional sound track. The
 * pictures stay compressed here, and a VideoPlayer, as a friend, reads headers and frames directly
 * to decode them.
 */
#include "engine/media/VideoClip.h"

#include "engine/Engine.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Ogg.h"
#include "engine/media/VideoDecoder.h"

#include <stdexcept>

namespace Engine {

ENGINE_TYPE(VideoClip, Asset);

namespace {

constexpr std::size_t TheoraHeaderCount = 3;

Ref<Asset> Load(const AssetFile& file)
{
    return New<VideoClip>(file.bytes);
}

const AssetLoader ogvLoader(".ogv", typeid(VideoClip), Load);
const AssetLoader oggLoader(".ogg", typeid(VideoClip), Load);

} // namespace

void VideoClip::Describe(Type<VideoClip>& type)
{
    type.Property("width", &VideoClip::Width)
        .Property("height", &VideoClip::Height)
        .Property("frameRate", &VideoClip::FrameRate)
        .Property("frameCount", &VideoClip::FrameCount)
        .Property("length", &VideoClip::Length);
}

VideoClip::VideoClip(ByteSpan file) : _frames(Ogg::PacketsOf(file, Ogg::Theora))
{
    // Exactly three packets would be headers alone, so a loaded clip has at least one frame.
    if (_frames.size() <= TheoraHeaderCount)
        throw std::runtime_error("the file holds no Theora pictures");
    _headers.assign(_frames.begin(), _frames.begin() + TheoraHeaderCount);
    // With the headers gone, index 0 is the first picture, and FrameCount counts pictures only.
    _frames.erase(_frames.begin(), _frames.begin() + TheoraHeaderCount);

    // Needed just for the size and the rate; it also makes damaged headers throw at loading and
    // not at playing.
    const VideoDecoder decoder(_headers);
    _width = decoder.Width();
    _height = decoder.Height();
    _frameRate = decoder.FrameRate();
    if (Bytes sound = Ogg::StreamOf(file, Ogg::Vorbis); !sound.empty())
        _sound = New<AudioClip>(std::move(sound));
}

void VideoClip::OnUnload()
{
    // FrameCount and Length are 0 from here on.
    _frames = {};
    DestroyNow(_sound);
}

} // namespace Engine
