#pragma once

#include "content/crypto/BCChaCha20Poly1305IETF.h"
#include "content/crypto/Nonce.h"

namespace Tessar {

/// The two layouts of encrypted data. Neither records its own length, and neither has associated data.
///
///     sealed block:  nonce (12), ciphertext, tag (16)
///     packed block:  plain size (int32), then a sealed block of one gzip member
///
/// Damaged data throws DataError. Files are written whole or not at all, and a missing source file does nothing.
class CryptoFS {
public:
    static const BCChaCha20Poly1305IETF SharedCipher;

    /// Stops early at the end of `source`.
    static void Copy(InputStream& source, OutputStream& destination, std::int64_t sz);
    /// False when either is shorter than `size`.
    static bool BufferEQ(ByteSpan a, ByteSpan b, std::size_t size);
    /// A signed variable-length number, with the sign in its lowest bit.
    static std::int64_t ReadLong(InputStream& stream);
    static std::int32_t ReadInt(InputStream& stream);

    // Sealed blocks.

    static void EncryptFile(const std::string& srcPath, const std::string& toPath, ByteSpan key, const Nonce& nonce,
                            const ISteamCipher& cipher = SharedCipher);
    static void DecryptStream(InputStream& ifs, std::int64_t sz, OutputStream& ofs, ByteSpan key,
                              const ISteamCipher& cipher = SharedCipher);
    static void DecryptBuffer(ByteSpan buffer, const std::string& toPath, ByteSpan key,
                              const ISteamCipher& cipher = SharedCipher);
    static void DecryptFile(const std::string& srcPath, const std::string& toPath, ByteSpan key,
                            const ISteamCipher& cipher = SharedCipher);

    // Packed blocks. The same input, key and nonce always give the same bytes.

    static Bytes CompressEncrypt(ByteSpan plain, ByteSpan key, const Nonce& nonce,
                                 const ISteamCipher& cipher = SharedCipher);
    static void CompressEncryptStream(InputStream& ifs, std::int64_t isize, OutputStream& ofs, ByteSpan key,
                                      const Nonce& nonce, const ISteamCipher& cipher = SharedCipher);
    static void CompressEncryptFile(const std::string& srcPath, const std::string& toPath, ByteSpan key,
                                    const Nonce& nonce, const ISteamCipher& cipher = SharedCipher);
    static void CompressEncryptBuffer(InputStream& ifs, const std::string& toPath, ByteSpan key, const Nonce& nonce,
                                      const ISteamCipher& cipher = SharedCipher);
    static PooledBytes DecryptDecompressBuffer(ByteSpan inBuffer, ByteSpan key,
                                               const ISteamCipher& cipher = SharedCipher);
    static PooledBytes DecryptDecompressStreamToBuffer(InputStream& ifs, std::int64_t isize, ByteSpan key,
                                                       const ISteamCipher& cipher = SharedCipher);
    static void DecryptDecompressStream(InputStream& ifs, std::int64_t isize, OutputStream& ofs, ByteSpan key,
                                        const ISteamCipher& cipher = SharedCipher);
    static Bytes NonceOfPacked(ByteSpan block, const ISteamCipher& cipher = SharedCipher);
};

} // namespace Tessar
