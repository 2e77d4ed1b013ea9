#include "content/crypto/Gzip.h"
#include "content/io/MemoryStream.h"
#include "tests/fuzz/Fuzz.h"

using namespace Tessar;

/// The input is a plain size and a gzip member, which get a true seal; and it is a whole block, which has none.
void Fuzz::Run(ByteSpan input)
{
    const std::int32_t plainSize = ViewStream(input).ReadInt32();
    for (const Bytes& candidate :
         {Seal(plainSize, input.subspan(sizeof plainSize)), Bytes(input.begin(), input.end())}) {
        try {
            Expect(std::ssize(CryptoFS::DecryptDecompressBuffer(candidate, Key)) == plainSize);
        } catch (const DataError&) {
        }
    }
}

std::vector<Bytes> Fuzz::Seeds()
{
    const Bytes plain(300, 'a');
    MemoryStream seed;
    seed.WriteInt32(StoredLength(plain.size()));
    seed.Write(Gzip::Compress(plain));
    return {seed.ToBytes(), Pack(plain)};
}
