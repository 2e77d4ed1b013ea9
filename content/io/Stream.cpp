/*
 * Reads integers, byte blocks and texts from a seekable run of bytes, and writes the same
 * encodings back. ReadExactly, ReadBytes and ReadPooled call Require first, so a shortage there
 * leaves the position unmoved, and all go on to Read, the one place that calls ReadAt and
 * advances. A ReadText that fails after its length does not rewind.
 */
#include "content/io/Stream.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Tessar {
namespace {

constexpr int GroupBits = 7;
constexpr std::uint8_t MoreGroups = 0x80;
constexpr int MaxTextLengthBytes = 5;

} // namespace

void InputStream::Seek(std::int64_t position)
{
    // The end itself is a valid position: with a length of 10, Seek(10) passes and leaves nothing
    // to read.
    if (position < 0 || position > Length())
        throw DataError("An offset lies outside the data");
    _position = position;
}

void InputStream::Require(std::int64_t size) const
{
    if (size < 0 || size > Remaining())
        throw DataError("The data ends early");
}

std::size_t InputStream::Read(MutableBytes into)
{
    const std::size_t count = std::min<std::size_t>(into.size(), Remaining());
    // At the end the count is 0 and ReadAt is skipped, since it must not be given an empty range.
    if (count > 0)
        ReadAt(_position, into.first(count));
    _position += count;
    return count;
}

void InputStream::ReadExactly(MutableBytes into)
{
    Require(into.size());
    Read(into);
}

Bytes InputStream::ReadBytes(std::int64_t size)
{
    Require(size);
    Bytes bytes(size);
    Read(bytes);
    return bytes;
}

PooledBytes InputStream::ReadPooled(std::int64_t size)
{
    Require(size);
    PooledBytes bytes(size);
    Read(bytes);
    return bytes;
}

std::uint8_t InputStream::ReadByte()
{
    std::uint8_t value = 0;
    ReadExactly({&value, 1});
    return value;
}

std::int32_t InputStream::ReadInt32()
{
    std::array<std::uint8_t, 4> bytes{};
    ReadExactly(bytes);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        value |= std::uint32_t{bytes[i]} << (8 * i);
    return static_cast<std::int32_t>(value);
}

std::uint64_t InputStream::ReadGroups(int maxBytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < maxBytes; ++i) {
        const std::uint8_t group = ReadByte();
        // The bytes AC 02 give 0x2C = 44, then 2 << 7 = 256, together 300.
        value |= static_cast<std::uint64_t>(group & ~MoreGroups) << (GroupBits * i);
        if (!(group & MoreGroups))
            return value;
    }
    throw DataError("A variable-length number is too long");
}

std::string InputStream::ReadText()
{
    return std::string(Engine::AsText(ReadBytes(ReadGroups(MaxTextLengthBytes))));
}

void OutputStream::WriteByte(std::uint8_t value)
{
    Write({&value, 1});
}

void OutputStream::WriteInt32(std::int32_t value)
{
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    Write(bytes);
}

void OutputStream::WriteText(std::string_view text)
{
    // Taken before the first write, so a text that is too long throws without leaving half a
    // record. The result is not negative, so the shifts below come to an end.
    std::int32_t length = StoredLength(text.size());
    for (; length >= MoreGroups; length >>= GroupBits)
        WriteByte(static_cast<std::uint8_t>(length | MoreGroups));
    WriteByte(static_cast<std::uint8_t>(length));
    Write(Engine::AsBytes(text));
}

std::int32_t StoredLength(std::uint64_t length)
{
    if (length > std::numeric_limits<std::int32_t>::max())
        throw DataError("Content of 2 GiB or more cannot be stored");
    return static_cast<std::int32_t>(length);
}

} // namespace Tessar
