#pragma once

#include "content/io/Stream.h"

namespace Tessar {

/// Reads bytes that someone else owns and keeps alive.
class ViewStream : public InputStream {
public:
    explicit ViewStream(ByteSpan bytes) : _bytes(bytes) {}

    std::int64_t Length() const override { return _bytes.size(); }

private:
    void ReadAt(std::int64_t position, MutableBytes into) override;

    ByteSpan _bytes;
};

/// Grows page by page, so that it never needs much more memory than it holds. Writing leaves the position alone.
class MemoryStream : public InputStream, public OutputStream {
public:
    std::int64_t Length() const override { return _length; }
    void Write(ByteSpan bytes) override;
    Bytes ToBytes() const;

private:
    void ReadAt(std::int64_t position, MutableBytes into) override;

    std::vector<Bytes> _pages;
    std::int64_t _length = 0;
};

} // namespace Tessar
