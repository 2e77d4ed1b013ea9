/*
 * Walks the pages of an Ogg file held in memory, picks the first stream whose opening page starts
 * with a given mark, and hands the pages of that stream to a callback. One caller joins them into
 * packets, the other copies them unchanged into a smaller file. Pages and packets from libogg
 * point into its own buffers, so both callers copy the bytes before asking for more.
 */
#include "engine/media/Ogg.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Engine::Ogg {

namespace {

/// Calls `use` with each page of the first stream that starts with `mark`. Throws on a damaged file.
template <class Use>
void ForEachPage(ByteSpan file, std::string_view mark, Use use)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The pointer owns no heap object: its deleter frees the buffers inside the local `sync`, also
    // when an exception leaves the function.
    const std::unique_ptr<ogg_sync_state, int (*)(ogg_sync_state*)> clearSync(&sync, ogg_sync_clear);
    const auto size = static_cast<long>(file.size());
    char* buffer = ogg_sync_buffer(&sync, size);
    if (!buffer)
        throw std::runtime_error("the file is empty or too large");
    std::ranges::copy(file, buffer);
    ogg_sync_wrote(&sync, size);

    std::optional<int> serial;
    // Ends only when whole pages account for each byte, so stray bytes between or after the pages
    // throw too.
    for (long read = 0; read < size;) {
        ogg_page page;
        if (ogg_sync_pageout(&sync, &page) != 1)
            throw std::runtime_error("not an Ogg file, or a damaged one");
        read += page.header_len + page.body_len;
        if (!serial && ogg_page_bos(&page) && AsText({page.body, page.body + page.body_len}).starts_with(mark))
            serial = ogg_page_serialno(&page);
        // An empty optional equals no number, so pages before the match are passed over.
        if (serial == ogg_page_serialno(&page))
            use(page);
    }
}

} // namespace

std::vector<Bytes> PacketsOf(ByteSpan file, std::string_view mark)
{
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0);
    const std::unique_ptr<ogg_stream_state, int (*)(ogg_stream_state*)> clearStream(&stream, ogg_stream_clear);

    std::vector<Bytes> packets;
    ForEachPage(file, mark, [&](ogg_page& page) {
        // The stream was set up with serial 0, and libogg refuses pages of another serial.
        if (ogg_page_bos(&page))
            ogg_stream_reset_serialno(&stream, ogg_page_serialno(&page));
        ogg_stream_pagein(&stream, &page);
        // A packet may span pages; it comes out with the page that completes it.
        for (ogg_packet packet; ogg_stream_packetout(&stream, &packet) == 1;)
            packets.emplace_back(packet.packet, packet.packet + packet.bytes);
    });
    return packets;
}

Bytes StreamOf(ByteSpan file, std::string_view mark)
{
    Bytes pages;
    ForEachPage(file, mark, [&](const ogg_page& page) {
        pages.insert(pages.end(), page.header, page.header + page.header_len);
        pages.insert(pages.end(), page.body, page.body + page.body_len);
    });
    return pages;
}

} // namespace Engine::Ogg
