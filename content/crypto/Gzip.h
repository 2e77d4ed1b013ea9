#pragma once

#include "content/io/Stream.h"

/// Single gzip members (RFC 1952).
namespace Tessar::Gzip {

/// The output depends on the input alone: a patched package must come out byte for byte as it was published.
Bytes Compress(ByteSpan plain);
/// Throws DataError unless the member holds exactly `plainSize` bytes, and allocates nothing for a false size.
PooledBytes Decompress(ByteSpan member, std::int32_t plainSize);

} // namespace Tessar::Gzip
