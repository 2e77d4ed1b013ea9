/*
 * Puts libsodium's ChaCha20-Poly1305 behind the cipher interface, with the tag directly after the
 * ciphertext. Both directions check sizes first, since libsodium gets bare pointers for key, nonce
 * and output and cannot check them itself. Wrong argument sizes throw invalid_argument, while data
 * that is too short or fails its tag throws DataError.
 */
#include "content/crypto/BCChaCha20Poly1305IETF.h"

#include <sodium.h>

namespace Tessar {
namespace {

void CheckKeyAndNonce(ByteSpan key, ByteSpan nonce)
{
    if (key.size() != BCChaCha20Poly1305IETF::KeyBytes)
        throw std::invalid_argument("Key must be 32 bytes");
    if (nonce.size() != BCChaCha20Poly1305IETF::NonceBytes)
        throw std::invalid_argument("Nonce must be 12 bytes");
}

void CheckRoom(MutableBytes outBytes, std::size_t needed)
{
    if (outBytes.size() < needed)
        throw std::invalid_argument("The output buffer is too short");
}

} // namespace

// sodium_init returns 1 when the library is already running, so only a negative result is a
// failure and further objects can be built.
BCChaCha20Poly1305IETF::BCChaCha20Poly1305IETF()
{
    // This also picks the fastest code that the processor can run.
    if (sodium_init() < 0)
        throw std::runtime_error("The cipher library cannot start");
}

void BCChaCha20Poly1305IETF::Encrypt(ByteSpan input, ByteSpan key, ByteSpan nonce, ByteSpan aad,
                                     MutableBytes outBytes) const
{
    CheckKeyAndNonce(key, nonce);
    // The tag needs room too: 100 bytes of input take 116 bytes of output.
    CheckRoom(outBytes, input.size() + TagBytes);
    crypto_aead_chacha20poly1305_ietf_encrypt(outBytes.data(), nullptr, input.data(), input.size(), aad.data(),
                                              aad.size(), nullptr, nonce.data(), key.data());
}

void BCChaCha20Poly1305IETF::Decrypt(ByteSpan encrypted, ByteSpan key, ByteSpan nonce, ByteSpan aad,
                                     MutableBytes outBytes) const
{
    CheckKeyAndNonce(key, nonce);
    // Must precede the subtraction below, which is unsigned and would wrap for fewer than 16
    // bytes. Exactly 16 bytes is a valid empty message.
    if (encrypted.size() < TagBytes)
        throw DataError("The encrypted data is shorter than its tag");
    CheckRoom(outBytes, encrypted.size() - TagBytes);
    if (crypto_aead_chacha20poly1305_ietf_decrypt(outBytes.data(), nullptr, nullptr, encrypted.data(), encrypted.size(),
                                                  aad.data(), aad.size(), nonce.data(), key.data()) != 0)
        throw DataError("The data is damaged or was encrypted with another key");
}

} // namespace Tessar
