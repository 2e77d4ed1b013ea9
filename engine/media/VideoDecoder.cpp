/*
 * Feeds Theora packets to libtheora and converts the decoded picture to RGBA in one texture, which
 * is reused from frame to frame. Most frames build on earlier ones, so Show either goes on from
 * the last frame shown or restarts at a key frame. The constructor reads the headers and keeps the
 * visible area, the rate and the decoder context.
 */
#include "engine/media/VideoDecoder.h"

#include "engine/graphics/Texture2D.h"

#include <theora/theoradec.h>

#include <stdexcept>

namespace Engine {

namespace {

// The packet borrows the memory of `bytes`, which must outlive it. The cast is there because
// ogg_packet has no const pointer; a granule position of -1 means unknown.
ogg_packet PacketOf(const Bytes& bytes, bool isFirst = false)
{
    ogg_packet packet{};
    packet.packet = const_cast<unsigned char*>(bytes.data());
    packet.bytes = static_cast<long>(bytes.size());
    packet.b_o_s = isFirst;
    packet.granulepos = -1;
    return packet;
}

bool IsKeyFrame(const Bytes& frame)
{
    ogg_packet packet = PacketOf(frame);
    return th_packet_iskeyframe(&packet) == 1;
}

/// Studio-range BT.601, with 8 bits of fraction.
void WritePixel(std::uint8_t* pixel, int luma, int blue, int red)
{
    // The 128 rounds to nearest. Without tint, luma 16 gives 128 >> 8 = 0, and luma 235 gives
    // 65390 >> 8 = 255.
    const int grey = 298 * (luma - 16) + 128;
    const auto channel = [grey](int tint) { return static_cast<std::uint8_t>(std::clamp((grey + tint) >> 8, 0, 255)); };
    pixel[0] = channel(409 * (red - 128));
    pixel[1] = channel(-100 * (blue - 128) - 208 * (red - 128));
    pixel[2] = channel(516 * (blue - 128));
    pixel[3] = 255;
}

} // namespace

VideoDecoder::VideoDecoder(std::span<const Bytes> headers)
{
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_info_init(&info);
    th_comment_init(&comment);
    // Only the first header may carry the start-of-stream flag, hence the comparison of addresses.
    // Anything that is not a header ends the loop with false.
    const bool areSound = std::ranges::all_of(headers, [&](const Bytes& header) {
        ogg_packet packet = PacketOf(header, &header == headers.data());
        return th_decode_headerin(&info, &comment, &setup, &packet) > 0;
    });
    // The size is checked before the decoder allocates its frame buffers.
    if (areSound && std::max(info.frame_width, info.frame_height) <= Texture::MaxSize &&
        std::min(info.pic_width, info.pic_height) > 0)
        _context = th_decode_alloc(&info, setup);
    // Freed before the throw below, since a constructor that throws runs no destructor. The
    // context no longer needs the setup.
    th_setup_free(setup);
    th_comment_clear(&comment);
    if (!_context)
        throw std::runtime_error("the Theora headers are damaged");

    _corner = {static_cast<int>(info.pic_x), static_cast<int>(info.pic_y)};
    _size = {static_cast<int>(info.pic_width), static_cast<int>(info.pic_height)};
    _frameRate = static_cast<double>(info.fps_numerator) / info.fps_denominator;
}

VideoDecoder::~VideoDecoder()
{
    th_decode_free(_context);
    DestroyNow(_picture);
}

void VideoDecoder::Show(std::span<const Bytes> frames, int index)
{
    if (index == _shown)
        return;
    int first = index;
    // From frame 10 to 12 this stops at 11, the next one due, or at 12 if that is a key frame.
    // From 10 back to 5 it walks to the nearest key frame at or before 5.
    while (first > 0 && first != _shown + 1 && !IsKeyFrame(frames[first]))
        --first;

    bool changed = false;
    // Each frame from there on must be decoded, but only the last is converted. A result of 0
    // means a new picture; a repeated frame or an error gives another value and by itself causes
    // no conversion.
    for (int frame = first; frame <= index; ++frame) {
        const ogg_packet packet = PacketOf(frames[frame]);
        changed |= th_decode_packetin(_context, &packet, nullptr) == 0;
    }
    _shown = index;

    if (!_picture) {
        _picture = New<Texture2D>(Width(), Height());
        _picture->wrapMode = WrapMode::Clamp;
    }
    if (changed)
        ConvertPicture();
}

void VideoDecoder::ConvertPicture()
{
    th_ycbcr_buffer planes;
    th_decode_ycbcr_out(_context, planes);
    // Colour planes may be half as wide or high as the luma plane: 320 against 640 gives a shift
    // of 1, equal sizes give 0.
    const int xShift = planes[1].width < planes[0].width ? 1 : 0;
    const int yShift = planes[1].height < planes[0].height ? 1 : 0;
    const auto rowOf = [&](int plane, int y) { return planes[plane].data + std::ptrdiff_t{y} * planes[plane].stride; };

    std::uint8_t* pixel = _picture->RawData().data();
    // Decoded rows run from top to bottom and are written in reverse, so the bottom row comes
    // first in the texture. With a corner at 8 and a height of 1080 they go from 1087 down to 8.
    for (int y = _corner.y + Height() - 1; y >= _corner.y; --y) {
        const unsigned char* luma = rowOf(0, y);
        const unsigned char* blue = rowOf(1, y >> yShift);
        const unsigned char* red = rowOf(2, y >> yShift);
        for (int x = _corner.x, end = x + Width(); x < end; ++x, pixel += 4)
            WritePixel(pixel, luma[x], blue[x >> xShift], red[x >> xShift]);
    }
    _picture->Apply();
}

} // namespace Engine
