#pragma once

#include "engine/core/Bytes.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Tessar {

using Engine::Bytes;
using Engine::ByteSpan;
using Engine::PooledBytes;
using MutableBytes = std::span<std::uint8_t>;

/// Content that is damaged, cut short or not of the expected format.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A file that cannot be read for now, such as one being fetched again: a read fails with the reason, a mount finds
/// no file.
struct NotReadableYet : DataError {
    using DataError::DataError;
};

/// A file as it was opened. While it is open, no other file can take its identity, so this tells whether its path
/// still names it or a file that has since taken its place.
struct OpenedFile {
    std::string path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool IsAtItsPath() const;
};

/// Seekable bytes. Integers are little-endian; a text is its length in groups of 7 bits, then its UTF-8.
/// All but Read throw DataError when the data ends early, and do so before they allocate.
class InputStream {
public:
    virtual ~InputStream() = default;

    virtual std::int64_t Length() const = 0;
    /// The file that it reads, when it reads one.
    virtual std::optional<OpenedFile> File() const { return std::nullopt; }
    std::int64_t Position() const { return _position; }
    std::int64_t Remaining() const { return Length() - _position; }
    void Seek(std::int64_t position);
    /// Throws unless `size` more bytes are there.
    void Require(std::int64_t size) const;

    /// Answers how many bytes it read, which is fewer only at the end.
    std::size_t Read(MutableBytes into);
    void ReadExactly(MutableBytes into);
    Bytes ReadBytes(std::int64_t size);
    PooledBytes ReadPooled(std::int64_t size);
    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    /// An unsigned number in at most `maxBytes` groups of 7 bits, the lowest first.
    std::uint64_t ReadGroups(int maxBytes);
    std::string ReadText();

protected:
    /// The range lies within the stream and is not empty.
    virtual void ReadAt(std::int64_t position, MutableBytes into) = 0;

private:
    std::int64_t _position = 0;
};

/// Takes bytes at its end, in the encodings of InputStream.
class OutputStream {
public:
    virtual ~OutputStream() = default;

    virtual void Write(ByteSpan bytes) = 0;
    void WriteByte(std::uint8_t value);
    void WriteInt32(std::int32_t value);
    void WriteText(std::string_view text);
};

/// A length as the formats store it. Throws at 2 GiB.
std::int32_t StoredLength(std::uint64_t length);

} // namespace Tessar
