/*
 * Pins the stored bytes of sealed blocks, packages, patches and file lists, then checks the
 * loading and mounting built on them. Pack seals a text, PackageOf gathers such entries, and Dump
 * turns a package into bytes that tests compare or write below the temporary folder. Nonces are
 * fixed or derived from the content, so equal input gives equal bytes, and the byte-for-byte
 * comparisons rest on that. FSUtils and FSLayer take no key from the tests: files meant for them
 * are packed with CDK::key, while a package under Key counts there as foreign.
 */
#include "content/crypto/CDK.h"
#include "content/crypto/CryptoFS.h"
#include "content/crypto/Gzip.h"
#include "content/io/ContentName.h"
#include "content/io/FileStream.h"
#include "content/packages/FSLayer.h"
#include "content/packages/FSUtils.h"
#include "content/sync/FileList.h"
#include "tests/support/ScriptedTest.h"

#include <filesystem>
#include <numeric>

namespace {

using namespace Tessar;
using Engine::AsBytes;
using Engine::AsText;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;
using Entries = std::vector<std::pair<std::string, std::string>>;

// The lengths are those the cipher insists on: 32 bytes for a key and 12 for a nonce.
const Bytes Key(32, 7);
const Bytes SomeNonce(12, 9);

std::string Hex(ByteSpan bytes)
{
    return FSLayer::Array2Hex(bytes, bytes.size());
}

std::string TextOf(const std::optional<PooledBytes>& bytes)
{
    return bytes ? std::string(AsText(*bytes)) : "<none>";
}

// The nonce is derived, not random, so packing the same text twice gives the same block.
Bytes Pack(std::string_view text, ByteSpan key = Key)
{
    return CryptoFS::CompressEncrypt(AsBytes(text), key, Nonce::Derived("test", ""));
}

// An empty key together with an empty nonce writes the index unencrypted.
Bytes Dump(PakPackage& package, const Nonce& nonce, ByteSpan key = Key)
{
    MemoryStream file;
    package.DumpToStream(file, key, nonce);
    return file.ToBytes();
}

// Entries and index are sealed with the same key, and the index nonce is derived as well, so the
// whole file is reproducible.
Bytes PackageOf(const Entries& entries, ByteSpan key = Key)
{
    PakPackage package;
    for (const auto& [name, text] : entries)
        package.AddFile(name, Pack(text, key));
    return Dump(package, Nonce::Derived("index", ""), key);
}

class Packages : public Testing::ScriptedTest {};

TEST(Cipher, MatchesRfc8439AndChecksTheKeyFirst)
{
    Bytes key(32);
    std::iota(key.begin(), key.end(), 0x80);
    const Bytes nonce{7, 0, 0, 0, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47};
    const Bytes aad{0x50, 0x51, 0x52, 0x53, 0xc0, 0xc1, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7};
    const std::string_view text = "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the "
                                  "future, sunscreen would be it.";
    const BCChaCha20Poly1305IETF cipher;
    // The cipher appends a 16-byte tag to the text.
    Bytes sealed(text.size() + 16);
    cipher.Encrypt(AsBytes(text), key, nonce, aad, sealed);
    EXPECT_THAT(Hex(sealed), testing::StartsWith("d31a8d34648e60db7b86afbc53ef7ec2"));
    EXPECT_THAT(Hex(sealed), testing::EndsWith("1ae10b594f09e26a7e902ecbd0600691"));

    Bytes plain(text.size());
    // The tag also covers the additional data, so leaving that out fails although key, nonce and
    // text are right.
    EXPECT_THROW(cipher.Decrypt(sealed, key, nonce, {}, plain), DataError);
    cipher.Decrypt(sealed, key, nonce, aad, plain);
    EXPECT_EQ(AsText(plain), text);
    // Key and nonce are swapped, so both lengths are wrong, and the message must name the key. The
    // next call has a proper key, which lets the nonce check speak.
    EXPECT_THAT([&] { cipher.Encrypt({}, nonce, key, {}, sealed); },
                ThrowsMessage<std::exception>(StrEq("Key must be 32 bytes")));
    EXPECT_THAT([&] { cipher.Decrypt(sealed, key, key, {}, plain); },
                ThrowsMessage<std::exception>(StrEq("Nonce must be 12 bytes")));
}

TEST(PackedBlock, HasTheStoredLayout)
{
    // Installed apps rebuild indexes with this compressor, so its output must never drift.
    const std::string_view text = "abcabcabcabc";
    const Bytes member = Gzip::Compress(AsBytes(text));
    // The gzip header holds no time stamp, which keeps the output repeatable. The last four bytes
    // are the unpacked length, 12.
    EXPECT_EQ(Hex(member), "1f8b08000000000000ff4b4c4a4e842100342a6e5a0c000000");

    const Bytes block = CryptoFS::CompressEncrypt(AsBytes(text), Key, SomeNonce);
    // The 32 extra bytes are 4 for the unpacked length, 12 for the nonce and 16 for the tag.
    ASSERT_EQ(block.size(), member.size() + 32);
    EXPECT_EQ(Hex(ByteSpan(block).first(16)), "0c000000" + Hex(SomeNonce));
    Bytes decrypted(member.size());
    // What follows the first 16 bytes is ciphertext and tag, sealed without additional data. The
    // tag therefore does not cover the length field.
    CryptoFS::SharedCipher.Decrypt(ByteSpan(block).subspan(16), Key, SomeNonce, {}, decrypted);
    EXPECT_EQ(decrypted, member);
    EXPECT_EQ(CryptoFS::DecryptDecompressBuffer(Pack(""), Key).size(), 0u);
}

TEST(PackedBlock, AnyChangeOrCutIsAnError)
{
    const Bytes block = Pack("some text of some length");
    EXPECT_EQ(AsText(CryptoFS::DecryptDecompressBuffer(block, Key)), "some text of some length");
    EXPECT_THROW(CryptoFS::DecryptDecompressBuffer(block, Bytes(32, 8)), DataError);
    for (std::size_t i = 0; i < block.size(); ++i) {
        // Cuts run from an empty block to one that lacks its last byte.
        EXPECT_THROW(CryptoFS::DecryptDecompressBuffer(ByteSpan(block).first(i), Key), DataError) << i;
        // A low, a middle and the top bit of each byte are flipped in turn. In the four length
        // bytes this must be noticed without the tag's help, and the top bit of the fourth makes
        // the length negative.
        for (const int bit : {0x08, 0x40, 0x80}) {
            Bytes changed = block;
            changed[i] ^= bit;
            EXPECT_THROW(CryptoFS::DecryptDecompressBuffer(changed, Key), DataError) << i;
        }
    }
}

TEST(PackedBlock, DerivedNoncesFollowTheContent)
{
    EXPECT_EQ(Pack("one"), Pack("one"));
    // Different texts must not share a nonce under one key, or the cipher would reuse its key
    // stream.
    EXPECT_NE(CryptoFS::NonceOfPacked(Pack("one")), CryptoFS::NonceOfPacked(Pack("two")));
}

TEST(Streams, VariableLengthNumbers)
{
    const auto read = [](const Bytes& bytes) {
        ViewStream stream(bytes);
        return CryptoFS::ReadLong(stream);
    };
    // Signed numbers are zigzag coded: 3 is odd and gives -(3 + 1) / 2 = -2. The bytes 80 01 hold
    // 128, which is even and gives 64.
    EXPECT_EQ(read({0x03}), -2);
    EXPECT_EQ(read({0x80, 0x01}), 64);
    // A set top bit promises another byte, so ending there is an error. Eleven such bytes are more
    // than the ten that a 64-bit number can need.
    EXPECT_THROW(read({0x80}), DataError);
    EXPECT_THROW(read(Bytes(11, 0x80)), DataError);

    MemoryStream stream;
    const std::string text(200'000, 'x');
    stream.WriteText(text);
    // Text lengths are not zigzag coded: c0 9a 0c is 64 + 26 * 128 + 12 * 16,384 = 200,000, and 78
    // is the first "x".
    EXPECT_EQ(Hex(stream.ReadBytes(4)), "c09a0c78");
    stream.Seek(0);
    EXPECT_EQ(stream.ReadText(), text);
}

TEST_F(Packages, FilesAreSealedAndPacked)
{
    WriteFile("plain", "secret");
    CryptoFS::EncryptFile(TempPath("plain"), TempPath("sealed"), Key, SomeNonce);
    // Sealing alone adds a 12-byte nonce and a 16-byte tag. There is no compression and so no
    // length field.
    EXPECT_EQ(std::filesystem::file_size(TempPath("sealed")), 6u + 28);
    CryptoFS::DecryptFile(TempPath("sealed"), TempPath("again"), Key);
    EXPECT_EQ(Engine::Files::ReadText(TempPath("again")), "secret");

    // LoadEncrypted is given no key, so the file has to be packed with the one it uses itself.
    CryptoFS::CompressEncryptFile(TempPath("plain"), TempPath("data/packed"), CDK::key, SomeNonce);
    EXPECT_EQ(TextOf(FSUtils::LoadEncrypted("packed")), "secret");
    WriteFile("data/packed", "damaged");
    // Damage gives an empty result here, whereas DecryptDecompressBuffer throws.
    EXPECT_EQ(TextOf(FSUtils::LoadEncrypted("packed")), "<none>");
    // A missing source must not leave an empty target behind.
    CryptoFS::EncryptFile(TempPath("missing"), TempPath("none"), Key, SomeNonce);
    EXPECT_FALSE(FileExists(TempPath("none")));
}

TEST_F(Packages, PlainLayoutIsSortedAndAligned)
{
    // The names are added out of order and "b" twice. The dump sorts them, and the later "b"
    // replaces the earlier one completely.
    PakPackage package;
    package.AddFile("b", AsBytes("old"));
    package.AddFile("a", AsBytes("1"));
    package.AddFile("b", AsBytes("22"));
    const Bytes file = Dump(package, {}, {});
    // After "PKG\2" and the count, an entry has its name length, name, offset and size. That makes
    // 4 + 4 + 10 + 10 = 28 bytes, so four zeros bring the data to the next multiple of 16. There
    // "1" lies at offset 0 and "22" at offset 1.
    EXPECT_EQ(Hex(file), "504b4702"
                         "02000000"
                         "01610000000001000000"
                         "01620100000002000000"
                         "00000000"
                         "313232");
    EXPECT_EQ(TextOf(PakPackage::LoadFromMemory(file, {})->ReadFile("b", {})), "22");
}

TEST_F(Packages, LoadsReadsAndDumpsUnchanged)
{
    // A length of 130 no longer fits into seven bits, so its prefix takes two bytes.
    const std::string longName(130, 'n');
    const Bytes file = PackageOf({{longName, "long"}, {"grüße", "text"}});
    const auto package = PakPackage::LoadFromMemory(file, Key);
    // The sealed index starts at byte 8, after the mark and its own length, and the data begins at
    // the next multiple of 16: an index of 100 bytes would end at 108 and put the data at 112.
    EXPECT_EQ(package->StorageOffset, (8 + ViewStream(ByteSpan(file).subspan(4)).ReadInt32() + 15) / 16 * 16);
    EXPECT_EQ(TextOf(package->ReadFile(longName, Key)), "long");
    EXPECT_EQ(TextOf(package->ReadFile("grüße", Key)), "text");
    EXPECT_EQ(TextOf(package->ReadFile("other", Key)), "<none>");
    // Written with the nonce it was loaded with, a package reproduces its file exactly. Patching
    // relies on this.
    EXPECT_EQ(Dump(*package, package->dumpMetaNonce), file);
    EXPECT_TRUE(PakPackage::LoadFromMemory(PackageOf({}), Key)->Files.IsEmpty());

    // A wrong mark or a missing file gives null, while a proper mark followed by an impossible
    // index length throws.
    EXPECT_FALSE(PakPackage::LoadFromMemory(AsBytes("PKG\1...."), Key));
    EXPECT_FALSE(PakPackage::LoadFromFile(TempPath("missing"), Key));
    EXPECT_THROW(PakPackage::LoadFromMemory(AsBytes("PKG\2\xff\xff\xff\x7f"), Key), DataError);
    // The index is whole, so loading succeeds. The missing byte belongs to the long name, which
    // sorts last, and is noticed when that entry is read or dumped.
    const auto cut = PakPackage::LoadFromMemory(ByteSpan(file).first(file.size() - 1), Key);
    EXPECT_THROW(cut->ReadFile(longName, {}), DataError);
    EXPECT_THROW(Dump(*cut, SomeNonce), DataError);
}

TEST_F(Packages, APatchChainGivesTheNewPackageByteForByte)
{
    const Bytes files[] = {PackageOf({{"kept", "k"}, {"changed", "1"}, {"dropped", "d"}}),
                           PackageOf({{"kept", "k"}, {"changed", "2"}, {"added", "a"}}),
                           PackageOf({{"kept", "k"}, {"changed", "longer"}, {"dropped", "back"}})};
    // This package is patched twice in place, so the second patch meets the result of the first
    // and not a freshly loaded file.
    const auto installed = PakPackage::LoadFromMemory(files[0], Key);
    for (const int step : {1, 2}) {
        const auto newer = PakPackage::LoadFromMemory(files[step], Key);
        // A patch is itself a package, made by the newer one from the older, and goes through the
        // same dump and load.
        const Bytes patchFile =
            Dump(*newer->GenPatchFrom(*PakPackage::LoadFromMemory(files[step - 1], Key), Key, SomeNonce), SomeNonce);
        const auto patch = PakPackage::LoadFromMemory(patchFile, Key);
        EXPECT_FALSE(patch->ContainsFile("kept"));
        // The N line has 16 characters, the length of 12 nonce bytes in Base64. Added and modified
        // names follow in order, then the deleted ones, so in the second step "D added" comes
        // after "A dropped".
        EXPECT_THAT(TextOf(patch->ReadFile(".patch", Key)),
                    testing::MatchesRegex(step == 1 ? "N .{16}\nA added\nM changed\nD dropped\n"
                                                    : "N .{16}\nM changed\nA dropped\nD added\n"));
        installed->ApplyPatch(*patch, Key);
        // Equality includes the index nonce, which the patch has to bring along for the patched
        // package to match the new file.
        EXPECT_EQ(Dump(*installed, installed->dumpMetaNonce), files[step]);
    }
}

TEST_F(Packages, ChangeListsAreLenientAboutLinesButNotAboutEntries)
{
    const Bytes file = PackageOf({{"a", "1"}, {"b", "2"}});
    const auto package = PakPackage::LoadFromMemory(file, Key);
    const Bytes nonce = package->dumpMetaNonce;
    const auto apply = [&](const Entries& entries) {
        const Bytes patch = PackageOf(entries);
        package->ApplyPatch(*PakPackage::LoadFromMemory(patch, Key), Key);
    };
    // Tolerated here: a blank after the name, Windows line ends, an empty line, the unknown letter
    // X and a D without a name. What remains is "M a" and "D b".
    apply({{".patch", "M a \r\n\r\nX b\r\nD\nD b\r\n"}, {"a", "3"}});
    EXPECT_EQ(TextOf(package->ReadFile("a", Key)), "3");
    EXPECT_FALSE(package->ContainsFile("b"));
    // This change list has no N line, so the package keeps its nonce.
    EXPECT_EQ(package->dumpMetaNonce, nonce);
    // Without a change list a package is no patch. A list that promises an entry the patch does
    // not hold is an error too.
    EXPECT_THROW(apply({{"a", "4"}}), DataError);
    EXPECT_THROW(apply({{".patch", "A c\n"}}), DataError);
}

TEST_F(Packages, FoldersArePackedAndUnpacked)
{
    // One file for each rule: the extension matches in any case, names become lower case, and
    // empty files, other extensions and filtered names are left out.
    for (const auto& [path, text] :
         Entries{{"Z.lua", "z"}, {"UI/Main.LUA", "m"}, {"empty.lua", ""}, {"notes.txt", "n"}, {"skip.lua", "s"}})
        WriteFile("in/" + path, text);
    const auto package = PakPackage::PackFromDirectory({.path = TempPath("in"),
                                                        .ext = ".lua",
                                                        .filter = [](const auto& name) { return name != "skip.lua"; },
                                                        .encryptFile = true,
                                                        .key = Key,
                                                        .GetNonce = [](const auto&) { return SomeNonce; }});
    // "z.lua" stands before "ui/main.lua": the names in Files are not sorted, that happens in the
    // dump.
    EXPECT_THAT(std::vector(package->Files.begin(), package->Files.end()),
                ElementsAre(testing::Key("z.lua"), testing::Key("ui/main.lua")));
    EXPECT_TRUE(package->DumpDirectory(TempPath("out"), Key));
    EXPECT_EQ(Engine::Files::ReadText(TempPath("out/ui/main.lua")), "m");
    // The target is an existing file, so no folder can be made there, and the result is false.
    EXPECT_FALSE(package->DumpDirectory(TempPath("in/Z.lua"), Key));
    EXPECT_FALSE(PakPackage::PackFromDirectory({.path = TempPath("missing")}));
}

TEST_F(Packages, NoNameReachesOutsideItsFolder)
{
    // Files wait at the places the bad names could lead to, so a refusal cannot be mistaken for a
    // file that is simply not there.
    WriteFile("data/outside", "x");
    WriteFile("outside", "x");
    // The folder must exist, or a path with ".." through it could fail for that reason alone.
    std::filesystem::create_directories(AppConst::resourcesPath);
    // The length of 3 keeps the zero byte in the name, which a plain literal would end at.
    for (const std::string& name : {std::string("../outside"), std::string("a/../../outside"), TempPath("outside"),
                                    std::string("a\0b", 3), std::string("."), std::string()}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FSUtils::LoadKivStream(name));
        EXPECT_FALSE(FSUtils::LoadRaw(name));

        // A good entry is added along with the bad one. That not even the folder exists afterwards
        // shows that the names are checked before anything is written.
        PakPackage package;
        package.AddFile("!first", AsBytes("y"));
        package.AddFile(name, AsBytes("y"));
        EXPECT_THROW(package.DumpDirectory(TempPath("out"), {}), DataError);
        EXPECT_FALSE(std::filesystem::exists(TempPath("out")));

        const Ref<FileList> list = New<FileList>();
        // The list is written with the bad name as it is. Loading must refuse it and leave no
        // entry.
        list->FileListMap[name] = New<FileTrack>(name);
        MemoryStream stream;
        list->DumpToStream(stream);
        const Ref<FileList> loaded = New<FileList>();
        EXPECT_FALSE(loaded->LoadFromStream(stream));
        EXPECT_TRUE(loaded->FileListMap.IsEmpty());
    }
    // Two dots inside a longer part of a name are harmless: only a part that is ".." leads
    // upwards.
    EXPECT_TRUE(IsSafeName("lang/de/a..b"));
}

TEST_F(Packages, TheMountLayerResolvesNames)
{
    // This package exists only among the shipped files, and mounting it must copy it to the data
    // folder.
    WriteFile("package/kiv2/ui", AsText(PackageOf({{"main", "shipped"}}, CDK::key)));
    WriteFile("data/kiv2/lang/de", AsText(PackageOf({{"ui/x", "German"}}, CDK::key)));
    // A single block and not a package: it cannot be mounted, yet Load finds it as a loose file.
    WriteFile("data/kiv2/lang/fr", AsText(Pack("alone", CDK::key)));
    WriteFile("data/kiv2/area/file", AsText(Pack("loose", CDK::key)));
    WriteFile("data/kiv2/foreign", AsText(PackageOf({})));
    const Ref<FSLayer> fs = New<FSLayer>(&FSUtils::LoadKivStream);

    EXPECT_TRUE(fs->MountPak("ui") && fs->MountPak("lang/de"));
    EXPECT_TRUE(FileExists(TempPath("data/kiv2/ui")));
    EXPECT_FALSE(fs->MountPak("missing") || fs->MountPak("lang/fr"));
    EXPECT_TRUE(Logged("Attempt Load null pak missing"));
    // The index is sealed with another key. That counts as damage and throws, while a file that is
    // absent or no package gives false.
    EXPECT_THROW(fs->MountPak("foreign"), DataError);
    for (const auto& [name, text] : Entries{{"ui/main", "shipped"},
                                            {"ui/other", "<none>"},
                                            {"lang/de/ui/x", "German"},
                                            {"lang/fr", "alone"},
                                            {"area/file", "loose"}})
        EXPECT_EQ(TextOf(fs->Load(name)), text) << name;

    WriteFile("data/kiv2/ui", AsText(PackageOf({{"main", "replaced"}}, CDK::key)));
    // Mounting a name again succeeds without reading the new file. The layer keeps the package it
    // has open until it is unmounted.
    EXPECT_TRUE(fs->MountPak("ui"));
    EXPECT_EQ(TextOf(fs->Load("ui/main")), "shipped");
    EXPECT_TRUE(fs->UnmountPak("ui"));
    EXPECT_FALSE(fs->UnmountPak("ui"));
    fs->MountPak("ui");
    EXPECT_EQ(TextOf(fs->Load("ui/main")), "replaced");
    fs->Dispose();
    // Loose files are gone after Dispose as well, though they were never mounted.
    EXPECT_EQ(TextOf(fs->Load("area/file")), "<none>");
}

TEST_F(Packages, TheMountLayerReportsWhichFileIsDamagedAndHow)
{
    std::string package(AsText(PackageOf({{"main", "text"}}, CDK::key)));
    WriteFile("data/kiv2/foreign", AsText(PackageOf({})));
    // The version byte is changed, so the file is no package at all. This is reported, but without
    // an exception.
    WriteFile("data/kiv2/nameless", "PKG\1" + package.substr(4));
    // Without its first byte the block's fields are all shifted.
    WriteFile("data/kiv2/area/file", AsText(Pack("loose", CDK::key)).substr(1));
    package.back() ^= 1;
    // The flipped last byte lies in the data of "main", so the index is whole, mounting works, and
    // the damage shows when the entry is read.
    WriteFile("data/kiv2/ui", package);
    std::vector<std::string> reports;
    const Ref<FSLayer> fs =
        New<FSLayer>(&FSUtils::LoadKivStream, [&](const auto& name, const auto& file, const auto& what) {
            // The file handed over must be the open one at the path of that name, so that a report
            // can act on it.
            EXPECT_TRUE(file && file->path == TempPath("data/kiv2/" + name) && file->IsAtItsPath()) << name;
            reports.push_back(name + ": " + what);
            // False means that no better copy has been put in place, so the damage stands.
            return false;
        });

    EXPECT_THROW(fs->MountPak("foreign"), DataError);
    // "missing" is absent from the reports: a file that is not there is not damaged.
    EXPECT_FALSE(fs->MountPak("nameless") || fs->MountPak("missing"));
    EXPECT_TRUE(fs->MountPak("ui"));
    EXPECT_THROW(fs->Load("ui/main"), DataError);
    EXPECT_THROW(fs->Load("area/file"), DataError);
    EXPECT_THAT(reports, ElementsAre(StartsWith("foreign: its index: "), "nameless: it is not a package",
                                     StartsWith("ui: its entry main: "), StartsWith("area/file: ")));
}

TEST_F(Packages, AWholeCopyOfADamagedPackageIsMountedInItsPlace)
{
    // Entries are stored in the order of their names, so the last byte is in "main".
    const std::string whole(AsText(PackageOf({{"a", "kept"}, {"main", "whole"}}, CDK::key)));
    std::string damaged = whole;
    damaged.back() ^= 1;
    std::string badIndex = whole;
    // Byte 30 lies in the sealed index, which starts at byte 8 and has at least 28 bytes of nonce
    // and tag, so this copy fails at mounting and not at reading.
    badIndex[30] ^= 1;
    bool restore = false;
    std::vector<std::string> reports;
    const Ref<FSLayer> fs = New<FSLayer>(&FSUtils::LoadKivStream, [&](const auto& name, const auto& file, const auto&) {
        // The damaged file is still open while it is reported: replacing its path gives the copy another identity.
        reports.push_back(name);
        if (restore)
            Engine::Files::Replace(TempPath("data/kiv2/" + name), AsBytes(whole));
        // True promises a new copy, and IsAtItsPath confirms it: the open file is no longer the
        // one at that path.
        return restore && !file->IsAtItsPath();
    });

    // Kept at the damage: the other entry reads, and the damaged one fails alike, reported once, until the copy that
    // a sync brings is mounted. Mounting the same file again changes nothing.
    WriteFile("data/kiv2/ui", damaged);
    ASSERT_TRUE(fs->MountPak("ui"));
    std::vector<std::string> failures;
    for (int read = 0; read < 3; ++read) {
        try {
            fs->Load("ui/main");
        } catch (const DataError& error) {
            failures.push_back(error.what());
        }
        EXPECT_EQ(TextOf(fs->Load("ui/a")), "kept");
        EXPECT_TRUE(fs->MountPak("ui"));
    }
    // The later failures repeat the first message word for word, path included.
    EXPECT_THAT(failures, ElementsAre(StartsWith("ui/main is damaged in " + TempPath("data/kiv2/ui") + ": "),
                                      failures[0], failures[0]));
    Engine::Files::Replace(TempPath("data/kiv2/ui"), AsBytes(whole));
    // With damage known, mounting looks at the path again and takes the file there if it is
    // another one. An undamaged package would have stayed.
    EXPECT_TRUE(fs->MountPak("ui"));
    EXPECT_EQ(TextOf(fs->Load("ui/main")), "whole");

    // A copy put in place by the report is mounted at once: only the read that found the damage fails.
    restore = true;
    WriteFile("data/kiv2/area", damaged);
    WriteFile("data/kiv2/lang/de", badIndex);
    ASSERT_TRUE(fs->MountPak("area"));
    EXPECT_THROW(fs->Load("area/main"), DataError);
    EXPECT_EQ(TextOf(fs->Load("area/main")), "whole");
    // Here the damage is found while mounting, so the copy is used within the same call, and the
    // caller sees no failure.
    EXPECT_TRUE(fs->MountPak("lang/de"));
    EXPECT_EQ(TextOf(fs->Load("lang/de/main")), "whole");
    // "ui" was read three times in its damaged state but reported once.
    EXPECT_THAT(reports, ElementsAre("ui", "area", "lang/de"));
}

// A part from revision 0 stands for the full file, which is made from the track's own fields, so
// these are set before the loop. Other parts are patches of 5 bytes. The size 258 is 0x102, so its
// byte order shows in the stored layout.
Ref<FileTrack> TrackWith(std::initializer_list<std::pair<int, int>> parts)
{
    const Ref<FileTrack> track = New<FileTrack>("base");
    track->Rev = 9;
    track->Size = 258;
    track->Md5 = Bytes(16, 0xAB);
    for (const auto& [from, to] : parts)
        track->AddDownloadFile(from == 0 ? track->FullFile() : DownloadFile{"base", from, to, 5, Bytes(16, 1)});
    return track;
}

std::vector<std::string> SuffixesOf(const std::vector<DownloadFile>& parts)
{
    std::vector<std::string> suffixes;
    for (const DownloadFile& part : parts)
        suffixes.push_back(part.URLSuffix());
    return suffixes;
}

TEST_F(Packages, PatchChainsFallBackOnTheFullFile)
{
    // The parts are unordered and one is repeated. From 3 there are two ways on: to 4, where no
    // patch continues, and to 5, from which 9 is reached.
    const Ref<FileTrack> track = TrackWith({{5, 9}, {0, 9}, {3, 4}, {3, 5}, {3, 4}});
    EXPECT_THAT(SuffixesOf(track->GetPatches(3)), ElementsAre("5/base_patch_3_5", "9/base_patch_5_9"));
    // No patch starts at 0 or 4, and 9 is already the newest revision, yet the answer is the full
    // file in each case.
    for (const int revision : {0, 4, 9})
        EXPECT_THAT(SuffixesOf(track->GetPatches(revision)), ElementsAre("9/base"));
    // There is no full file to fall back on, and no patch starts at 4.
    EXPECT_FALSE(TrackWith({{3, 5}, {5, 9}})->Upgradable(4));
    // An identical part is not added twice, but the same step with another checksum counts as a
    // new one.
    EXPECT_FALSE(track->AddDownloadFile({"base", 3, 5, 5, Bytes(16, 1)}));
    EXPECT_TRUE(track->AddDownloadFile({"base", 3, 5, 5, Bytes(16, 2)}));
}

TEST_F(Packages, FileListsHaveTheStoredLayoutAndLoadInPart)
{
    const Ref<FileList> list = New<FileList>();
    list->Rev = 9;
    // Added first but stored second: the list is written in the order of names.
    list->FileListMap["z"] = New<FileTrack>("z");
    list->FileListMap["base"] = TrackWith({{0, 9}, {3, 9}});
    list->Find("base")->State = FileTrack::STATE_SYNC;
    MemoryStream stream;
    list->DumpToStream(stream);
    const std::string md5 = Hex(Bytes(16, 0xAB));
    const std::string patchMd5 = Hex(Bytes(16, 1));
    // Revision and count come first. "base" has its state, revision, size, checksum and two parts.
    // The full file is a bare 0, as its details are already in the track, while the patch stores
    // 3, 9, 5 and its checksum. "z" is at revision 0 and ends right after it.
    EXPECT_EQ(Hex(stream.ToBytes()), "0900000002000000"
                                     "0462617365010900000002010000" +
                                         md5 + "0200000000000000030000000900000005000000" + patchMd5 +
                                         "017a0000000000");

    MemoryStream packed;
    list->EncryptedDumpToStream(packed, Key, SomeNonce);
    const Ref<FileList> loaded = New<FileList>();
    // The wrong key throws, and the same stream can then be loaded with the right one, with no
    // rewind in between.
    EXPECT_THROW(loaded->LoadFromEncryptedStream(packed, CDK::key), DataError);
    EXPECT_TRUE(loaded->LoadFromEncryptedStream(packed, Key));
    EXPECT_EQ(loaded->ToString(), "Rev 9\nFile name=base state=1 rev=9 size=258 md5=" + md5 +
                                      "\nPatch base_patch_3_9 size=5 md5=" + patchMd5 +
                                      "\nFile name=z state=0 rev=0\n");

    const Ref<FileList> cut = New<FileList>();
    // The header takes 8 bytes, and the name, state, revision and size of "base" take 14, so 25
    // bytes end three bytes into the checksum. Loading reports failure but keeps what was
    // complete: the size is there, the checksum is empty.
    EXPECT_FALSE(cut->LoadFromMemory(ByteSpan(stream.ToBytes()).first(25)));
    EXPECT_EQ(cut->Find("base")->Size, 258);
    EXPECT_THAT(cut->Find("base")->Md5, IsEmpty());
}

} // namespace
