/*
 * Builds and opens sealed and packed blocks on two helpers: Seal writes a nonce ahead of the
 * ciphertext and tag, and Unseal splits a block at the same offsets. Packing compresses before it
 * seals, because ciphertext does not compress, and unpacking runs the other way. The stream and
 * file variants read their whole input into memory first, as the tag covers a complete message.
 */
#include "content/crypto/CryptoFS.h"

#include "content/crypto/Gzip.h"
#include "content/io/FileStream.h"
#include "content/io/MemoryStream.h"

#include <algorithm>
#include <array>

namespace Tessar {
namespace {

constexpr std::size_t CopyBufferSize = 4096;
constexpr int MaxLongBytes = 10;
constexpr std::size_t PlainSizeBytes = 4;

// The nonce is worked out from the message before encryption and stored in the clear, because
// Unseal needs it to decrypt. With the default cipher a 100-byte message becomes 12 + 100 + 16 =
// 128 bytes.
void Seal(ByteSpan message, OutputStream& ofs, ByteSpan key, const Nonce& nonce, const ISteamCipher& cipher)
{
    const Bytes nonceBytes = nonce.For(message, key);
    const PooledBytes encrypted(message.size() + cipher.MACNBytes());
    cipher.Encrypt(message, key, nonceBytes, {}, encrypted);
    ofs.Write(nonceBytes);
    ofs.Write(encrypted);
}

// The message length follows from the block length alone, so the caller must pass exactly one
// block: 128 bytes less 28 of overhead give 100. Extra bytes at the end would be taken for the
// tag.
PooledBytes Unseal(ByteSpan block, ByteSpan key, const ISteamCipher& cipher)
{
    const std::size_t nonceSize = cipher.NonceNBytes();
    const std::size_t overhead = nonceSize + cipher.MACNBytes();
    // Keeps the unsigned subtraction below from wrapping. A block of exactly the overhead holds an
    // empty message.
    if (block.size() < overhead)
        throw DataError("The encrypted block is too short");
    PooledBytes message(block.size() - overhead);
    cipher.Decrypt(block.subspan(nonceSize), key, block.first(nonceSize), {}, message);
    return message;
}

} // namespace

// Keeps no state, so all calls can share it as their default. Its constructor starts libsodium
// during static initialization, and static initializers in other source files cannot count on it
// being ready.
const BCChaCha20Poly1305IETF CryptoFS::SharedCipher;

void CryptoFS::Copy(InputStream& source, OutputStream& destination, std::int64_t sz)
{
    std::array<std::uint8_t, CopyBufferSize> buffer;
    // Capping the count at what remains keeps each piece within the source. For 10000 bytes the
    // pieces are 4096, 4096 and 1808; a zero or negative count copies nothing.
    for (std::int64_t left = std::min(sz, source.Remaining()); left > 0;) {
        const MutableBytes piece(buffer.data(), std::min<std::size_t>(left, buffer.size()));
        left -= source.Read(piece);
        destination.Write(piece);
    }
}

// Compares only the first `size` bytes, so longer buffers may differ after that. A size of 0 gives
// true.
bool CryptoFS::BufferEQ(ByteSpan a, ByteSpan b, std::size_t size)
{
    return a.size() >= size && b.size() >= size && std::equal(a.data(), a.data() + size, b.data());
}

std::int64_t CryptoFS::ReadLong(InputStream& stream)
{
    const std::uint64_t value = stream.ReadGroups(MaxLongBytes);
    // Undoes zigzag coding: the upper bits hold the magnitude, and a set lowest bit flips them
    // all. Stored 0, 1, 2, 3 become 0, -1, 1, -2; for 3, 1 ^ -1 is -2.
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

std::int32_t CryptoFS::ReadInt(InputStream& stream)
{
    return static_cast<std::int32_t>(ReadLong(stream));
}

void CryptoFS::EncryptFile(const std::string& srcPath, const std::string& toPath, ByteSpan key, const Nonce& nonce,
                           const ISteamCipher& cipher)
{
    if (const auto source = FileStream::Open(srcPath)) {
        // Nothing appears at the target until Commit, so an exception while reading or sealing
        // leaves an existing file as it was.
        FileOutput output(toPath);
        Seal(source->ReadPooled(source->Length()), output, key, nonce, cipher);
        output.Commit();
    }
}

void CryptoFS::DecryptStream(InputStream& ifs, std::int64_t sz, OutputStream& ofs, ByteSpan key,
                             const ISteamCipher& cipher)
{
    ofs.Write(Unseal(ifs.ReadPooled(sz), key, cipher));
}

void CryptoFS::DecryptBuffer(ByteSpan buffer, const std::string& toPath, ByteSpan key, const ISteamCipher& cipher)
{
    // Unseal finishes before Replace is called, so a block that fails its tag never touches the
    // target file.
    Engine::Files::Replace(toPath, Unseal(buffer, key, cipher));
}

void CryptoFS::DecryptFile(const std::string& srcPath, const std::string& toPath, ByteSpan key,
                           const ISteamCipher& cipher)
{
    if (const auto source = FileStream::Open(srcPath))
        DecryptBuffer(source->ReadPooled(source->Length()), toPath, key, cipher);
}

Bytes CryptoFS::CompressEncrypt(ByteSpan plain, ByteSpan key, const Nonce& nonce, const ISteamCipher& cipher)
{
    MemoryStream block;
    block.WriteInt32(StoredLength(plain.size()));
    Seal(Gzip::Compress(plain), block, key, nonce, cipher);
    return block.ToBytes();
}

void CryptoFS::CompressEncryptStream(InputStream& ifs, std::int64_t isize, OutputStream& ofs, ByteSpan key,
                                     const Nonce& nonce, const ISteamCipher& cipher)
{
    ofs.Write(CompressEncrypt(ifs.ReadPooled(isize), key, nonce, cipher));
}

void CryptoFS::CompressEncryptFile(const std::string& srcPath, const std::string& toPath, ByteSpan key,
                                   const Nonce& nonce, const ISteamCipher& cipher)
{
    if (const auto source = FileStream::Open(srcPath))
        CompressEncryptBuffer(*source, toPath, key, nonce, cipher);
}

void CryptoFS::CompressEncryptBuffer(InputStream& ifs, const std::string& toPath, ByteSpan key, const Nonce& nonce,
                                     const ISteamCipher& cipher)
{
    // Packs the whole stream, wherever its position stood before.
    ifs.Seek(0);
    Engine::Files::Replace(toPath, CompressEncrypt(ifs.ReadPooled(ifs.Length()), key, nonce, cipher));
}

PooledBytes CryptoFS::DecryptDecompressBuffer(ByteSpan inBuffer, ByteSpan key, const ISteamCipher& cipher)
{
    // The tag does not cover the plain size, so only the member can vouch for it.
    const std::int32_t plainSize = ViewStream(inBuffer).ReadInt32();
    // Gzip::Decompress compares the size with the unsealed member before it allocates the result.
    return Gzip::Decompress(Unseal(inBuffer.subspan(PlainSizeBytes), key, cipher), plainSize);
}

PooledBytes CryptoFS::DecryptDecompressStreamToBuffer(InputStream& ifs, std::int64_t isize, ByteSpan key,
                                                      const ISteamCipher& cipher)
{
    return DecryptDecompressBuffer(ifs.ReadPooled(isize), key, cipher);
}

void CryptoFS::DecryptDecompressStream(InputStream& ifs, std::int64_t isize, OutputStream& ofs, ByteSpan key,
                                       const ISteamCipher& cipher)
{
    ofs.Write(DecryptDecompressStreamToBuffer(ifs, isize, key, cipher));
}

// Needs no key, since the nonce is stored in the clear: with the default cipher it is bytes 4 to
// 15. Given back as a Nonce with the same input and key, it reproduces the block.
Bytes CryptoFS::NonceOfPacked(ByteSpan block, const ISteamCipher& cipher)
{
    ViewStream stream(block);
    stream.Seek(PlainSizeBytes);
    return stream.ReadBytes(cipher.NonceNBytes());
}

} // namespace Tessar
