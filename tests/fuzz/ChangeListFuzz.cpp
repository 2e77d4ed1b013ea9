#include "content/packages/PakPackage.h"
#include "tests/fuzz/Fuzz.h"

using namespace Tessar;

/// The input is a change list behind the cipher. Whatever applies must dump to a package that loads.
void Fuzz::Run(ByteSpan input)
{
    PakPackage installed;
    installed.dumpMetaNonce = SomeNonce;
    PakPackage patch;
    for (const char* name : {"a", "b"})
        installed.AddFile(name, Bytes(3));
    for (const char* name : {"b", "c"})
        patch.AddFile(name, Bytes(5));
    patch.AddFile(PakPackage::ChangeListName, Pack(input));

    installed.ApplyPatch(patch, Key);
    MemoryStream file;
    installed.DumpToStream(file, {}, {});
    Expect(installed.dumpMetaNonce.size() == SomeNonce.size());
    Expect(PakPackage::LoadFromMemory(file.ToBytes(), {})->Files.Count() == installed.Files.Count());
}

std::vector<Bytes> Fuzz::Seeds()
{
    const std::string_view changes = "N AAAAAAAAAAAAAAAA\nA c\r\nM b\nD a\n";
    return {Bytes(changes.begin(), changes.end())};
}
