/*
 * Loads bytes as a package, reads its entries, then dumps and reloads it to compare the entry
 * counts. Run does this with the raw input and with a file built around it, so that damage reaches
 * both the outer layout and the sealed index.
 */
#include "content/packages/PakPackage.h"
#include "tests/fuzz/Fuzz.h"

using namespace Tessar;

namespace {

constexpr std::string_view Header = "PKG\2";

void ReadEverything(ByteSpan file, ByteSpan key)
{
    try {
        const auto package = PakPackage::LoadFromMemory(file, key);
        if (!package)
            return;
        for (const auto& [name, entry] : package->Files) {
            Fuzz::Expect(!IsSafeName(name) || Fuzz::StaysInside(name));
            Fuzz::Expect(std::ssize(*package->ReadFile(name, {})) == entry.Size);
        }
        MemoryStream copy;
        package->DumpToStream(copy, {}, {});
        Fuzz::Expect(PakPackage::LoadFromMemory(copy.ToBytes(), {})->Files.Count() == package->Files.Count());
        // Comes last, since a DataError here leaves the try block and would skip the checks above.
        for (const auto& [name, entry] : package->Files)
            package->ReadFile(name, key);
    } catch (const DataError&) {
    }
}

} // namespace

/// The input is a package, read with and without a key; and what follows its header is an index behind the cipher.
void Fuzz::Run(ByteSpan input)
{
    ReadEverything(input, {});
    ReadEverything(input, Key);

    // An input shorter than the 4 header bytes gives an empty index, not a subspan out of range.
    const Bytes index = Pack(input.subspan(std::min(input.size(), Header.size())));
    MemoryStream file;
    file.Write(Engine::AsBytes(Header));
    file.WriteInt32(StoredLength(index.size()));
    file.Write(index);
    // The raw input follows the index, so that entries have bytes to point at.
    file.Write(input);
    ReadEverything(file.ToBytes(), Key);
}

std::vector<Bytes> Fuzz::Seeds()
{
    PakPackage package;
    package.AddFile("ui/main", Pack(Engine::AsBytes("text")));
    package.AddFile("a/../b", Bytes(3));
    MemoryStream plain;
    package.DumpToStream(plain, {}, {});
    MemoryStream encrypted;
    package.DumpToStream(encrypted, Key, SomeNonce);
    return {plain.ToBytes(), encrypted.ToBytes()};
}
