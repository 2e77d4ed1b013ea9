/*
 * Declares the cipher and its sizes, which block code reads through the virtual getters to lay out
 * and split its data.
 */
#pragma once

#include "content/crypto/ISteamCipher.h"

namespace Tessar {

/// ChaCha20-Poly1305 as RFC 8439 defines it. It keeps no state between calls.
class BCChaCha20Poly1305IETF : public ISteamCipher {
public:
    // Nonce derivation also relies on KeyBytes and NonceBytes, so these sizes affect more than the
    // checks in this class.
    static constexpr int KeyBytes = 32;
    static constexpr int NonceBytes = 12;
    static constexpr int TagBytes = 16;

    BCChaCha20Poly1305IETF();

    void Encrypt(ByteSpan input, ByteSpan key, ByteSpan nonce, ByteSpan aad, MutableBytes outBytes) const override;
    void Decrypt(ByteSpan encrypted, ByteSpan key, ByteSpan nonce, ByteSpan aad, MutableBytes outBytes) const override;
    int ADNBytes() const override { return 16; }
    int NonceNBytes() const override { return NonceBytes; }
    int MACNBytes() const override { return TagBytes; }
};

} // namespace Tessar
