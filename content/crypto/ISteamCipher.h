#pragma once

#include "content/io/Stream.h"

namespace Tessar {

/// An authenticated cipher. `aad` is associated data, which may be empty.
class ISteamCipher {
public:
    virtual ~ISteamCipher() = default;

    /// Writes the ciphertext, then the tag, at the start of `outBytes`.
    virtual void Encrypt(ByteSpan input, ByteSpan key, ByteSpan nonce, ByteSpan aad, MutableBytes outBytes) const = 0;
    /// `encrypted` is the ciphertext and its tag. A tag that does not verify throws DataError and gives no plain text.
    virtual void Decrypt(ByteSpan encrypted, ByteSpan key, ByteSpan nonce, ByteSpan aad,
                         MutableBytes outBytes) const = 0;
    virtual int ADNBytes() const = 0;
    virtual int NonceNBytes() const = 0;
    /// The length of the tag.
    virtual int MACNBytes() const = 0;
};

} // namespace Tessar
