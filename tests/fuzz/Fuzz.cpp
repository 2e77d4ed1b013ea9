/*
 * Holds the two libFuzzer entry points and the helpers that wrap bytes in a block the cipher
 * accepts. The first entry point stores the seeds, the second hands each input to Run.
 */
#include "tests/fuzz/Fuzz.h"

#include "content/io/MemoryStream.h"
#include "engine/core/Files.h"

#include <libdeflate.h>

Engine::Bytes Fuzz::Seal(std::int32_t plainSize, ByteSpan member)
{
    // The sealed part is longer than the member by the tag, and follows the plain size and the
    // nonce in the block.
    Bytes sealed(member.size() + Tessar::BCChaCha20Poly1305IETF::TagBytes);
    Tessar::CryptoFS::SharedCipher.Encrypt(member, Key, SomeNonce, {}, sealed);
    Tessar::MemoryStream block;
    block.WriteInt32(plainSize);
    block.Write(SomeNonce);
    block.Write(sealed);
    return block.ToBytes();
}

Engine::Bytes Fuzz::Pack(ByteSpan plain)
{
    // Level 0 stores without compressing. The compressor is made once and kept for later calls.
    static libdeflate_compressor* const storing = libdeflate_alloc_compressor(0);
    Bytes member(libdeflate_gzip_compress_bound(storing, plain.size()));
    member.resize(libdeflate_gzip_compress(storing, plain.data(), plain.size(), member.data(), member.size()));
    return Seal(Tessar::StoredLength(plain.size()), member);
}

/// The last argument is the corpus folder, which gets the seeds.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::filesystem::path corpus = (*argv)[*argc - 1];
    int number = 0;
    if (std::filesystem::is_directory(corpus))
        for (const Engine::Bytes& seed : Fuzz::Seeds())
            Engine::Files::Replace(corpus / ("seed" + std::to_string(++number)), seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Any other exception leaves this function and ends the run.
    try {
        Fuzz::Run({data, size});
    } catch (const Tessar::DataError&) {
    }
    return 0;
}
