/*
 * Compresses with zlib and decompresses with libdeflate, each time a whole buffer in one call. The
 * settings that shape the compressed bytes are fixed here, and a claimed plain size is checked
 * before memory is set aside for it.
 */
#include "content/crypto/Gzip.h"

#include "content/io/MemoryStream.h"

#include <memory>

#include <libdeflate.h>
#define ZLIB_CONST
#include <zlib.h>

namespace Tessar::Gzip {
namespace {

// Changing the level, window or memory level changes the compressed bytes, and with them the match
// to packages already published.
constexpr int Level = 6;
// Adding 16 asks zlib for a gzip wrapper instead of its own.
constexpr int GzipWindowBits = MAX_WBITS + 16;
constexpr int MemoryLevel = 8;
constexpr int UnknownSystem = 255;
constexpr std::size_t HeaderAndTrailerBytes = 18;
constexpr std::size_t GreatestRatio = 1032; ///< Deflate cannot compress better.

bool CanHold(ByteSpan member, std::int32_t plainSize)
{
    // The order matters: the sign is tested before the division turns the size unsigned, and the
    // length before the last four bytes are read, where gzip records the plain size. A claim of
    // 1000000 bytes needs a member of at least 968.
    return plainSize >= 0 && member.size() >= HeaderAndTrailerBytes && plainSize / GreatestRatio <= member.size() &&
           ViewStream(member.last(sizeof plainSize)).ReadInt32() == plainSize;
}

libdeflate_decompressor* Decompressor()
{
    // One per thread, because a libdeflate decompressor cannot serve two threads at once.
    static thread_local const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)>
        decompressor(libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    if (!decompressor)
        throw std::bad_alloc();
    return decompressor.get();
}

} // namespace

Bytes Compress(ByteSpan plain)
{
    z_stream stream{};
    if (deflateInit2(&stream, Level, Z_DEFLATED, GzipWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> ending(&stream, &deflateEnd);
    // Without a header of its own, zlib would write the system it was built for, and the bytes
    // would differ between platforms.
    gz_header header{};
    header.os = UnknownSystem;
    deflateSetHeader(&stream, &header);

    stream.next_in = plain.data();
    stream.avail_in = StoredLength(plain.size());
    // deflateBound leaves enough room for a single Z_FINISH call to complete the member.
    Bytes member(deflateBound(&stream, plain.size()));
    stream.next_out = member.data();
    stream.avail_out = static_cast<uInt>(member.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("Compression failed");
    member.resize(stream.total_out);
    return member;
}

PooledBytes Decompress(ByteSpan member, std::int32_t plainSize)
{
    if (!CanHold(member, plainSize))
        throw DataError("The plain size does not fit the compressed data");
    PooledBytes plain(plainSize);
    // The null argument makes libdeflate insist on filling the output exactly, so a shorter result
    // is an error too.
    if (libdeflate_gzip_decompress(Decompressor(), member.data(), member.size(), plain.data(), plain.size(), nullptr) !=
        LIBDEFLATE_SUCCESS)
        throw DataError("The compressed data is damaged");
    return plain;
}

} // namespace Tessar::Gzip
