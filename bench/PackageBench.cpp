#include "bench/Bench.h"
#include "content/crypto/CDK.h"
#include "content/crypto/CryptoFS.h"
#include "content/packages/FSLayer.h"
#include "content/packages/FSUtils.h"
#include "content/sync/DLCManager.h"
#include "foundation/config/AppConst.h"
#include "foundation/utilities/Utils.h"

#include <filesystem>
#include <fstream>
#include <random>

#include <malloc.h>
#include <sodium.h>
#include <zlib.h>

namespace {

namespace fs = std::filesystem;
using namespace Tessar;

constexpr std::size_t KiB = 1024;
constexpr std::size_t MiB = 1024 * KiB;
constexpr std::size_t EntrySize = 256 * KiB;
const Nonce IndexNonce = Nonce::Derived("index", "bench");

/// A content store that is removed again.
struct TemporaryStore {
    TemporaryStore()
    {
        std::string folder = fs::temp_directory_path() / "kestrix-XXXXXX";
        if (!mkdtemp(folder.data()))
            throw std::runtime_error("Cannot make " + folder);
        AppConst::resourcesPath = folder + "/";
    }
    ~TemporaryStore() { fs::remove_all(AppConst::resourcesPath); }
};

/// Text that compresses to about a third, as scripts and JSON do.
std::string SampleEntry(std::minstd_rand& random)
{
    constexpr const char* Words[] = {"\"position\": [", "\"name\": ", "local ", "function ",
                                     "end\n",           "self.",      ", ",     "],\n"};
    std::string text;
    while (text.size() < EntrySize)
        text += Words[random() % std::size(Words)] + std::to_string(random() % 1000);
    text.resize(EntrySize);
    return text;
}

void ReadWithBareLibraries(const Bytes& block, Bytes& member, Bytes& plain)
{
    constexpr std::size_t NonceAt = 4;
    constexpr std::size_t CiphertextAt = 16;
    unsigned long long length = 0;
    const int refused = crypto_aead_chacha20poly1305_ietf_decrypt(member.data(), &length, nullptr, &block[CiphertextAt],
                                                                  block.size() - CiphertextAt, nullptr, 0,
                                                                  &block[NonceAt], CDK::key.data());
    z_stream stream{.next_in = member.data(),
                    .avail_in = static_cast<uInt>(length),
                    .next_out = plain.data(),
                    .avail_out = static_cast<uInt>(plain.size())};
    inflateInit2(&stream, MAX_WBITS + 16);
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (refused || result != Z_STREAM_END)
        throw std::runtime_error("The block does not read back");
}

/// The time to read entries through the mount layer, over that of libsodium and zlib on the same blocks in memory.
double PackageRead()
{
    constexpr int Entries = 32;
    const TemporaryStore store;
    std::minstd_rand random;
    std::vector<Bytes> blocks;
    PakPackage package;
    for (int i = 0; i < Entries; ++i) {
        blocks.push_back(CryptoFS::CompressEncrypt(Engine::AsBytes(SampleEntry(random)), CDK::key, IndexNonce));
        package.AddFile(std::to_string(i), blocks.back());
    }
    package.DumpToFile(AppConst::resourcesPath + "base", CDK::key, IndexNonce);
    const Ref<FSLayer> layer = New<FSLayer>(&FSUtils::LoadKivStream);
    layer->MountPak("base");

    const double mounted = Bench::SecondsPerCall(2, [&] {
        for (int i = 0; i < Entries; ++i)
            layer->Load("base/" + std::to_string(i)).value();
    });
    Bytes member(EntrySize);
    Bytes plain(EntrySize);
    return mounted / Bench::SecondsPerCall(2, [&] {
               for (const Bytes& block : blocks)
                   ReadWithBareLibraries(block, member, plain);
           });
}

double StatusMiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;)
        if (double kibibytes = 0; word == field && status >> kibibytes)
            return kibibytes / KiB;
    throw std::runtime_error("The system does not report " + field);
}

/// Writes "base" of 200 MiB, and a patch that changes a tenth of it. Answers the track of the result.
Ref<FileTrack> WritePackageAndPatch(const std::string& patchPath)
{
    constexpr int Entries = 50;
    constexpr std::size_t StoredSize = 4 * MiB;
    const std::string path = AppConst::resourcesPath + "base";
    PakPackage package;
    for (int i = 0; i < Entries; ++i)
        package.AddFile(std::to_string(i), Bytes(StoredSize, i));
    package.DumpToFile(path, CDK::key, IndexNonce);
    for (int i = 0; i < Entries; i += 10)
        package.AddFile(std::to_string(i), Bytes(StoredSize + 1, ~i));
    package.DumpToFile(path + "2", CDK::key, IndexNonce);

    PakPackage::LoadFromFile(path + "2", CDK::key)
        ->GenPatchFrom(*PakPackage::LoadFromFile(path, CDK::key), CDK::key, IndexNonce)
        ->DumpToFile(patchPath, CDK::key, IndexNonce);
    const Ref<FileTrack> track = New<FileTrack>("base");
    track->Size = StoredLength(fs::file_size(path + "2"));
    const Utils::Digest md5 = Utils::md5file(path + "2");
    track->Md5.assign(md5.begin(), md5.end());
    return track;
}

/// The MiB by which patching that package raises the peak of resident memory, beyond the patch's own size.
double PatchMemory()
{
    const TemporaryStore store;
    const DownloadFile patch{.Name = "base", .FromRev = 1, .cachePath = AppConst::resourcesPath + "patch"};
    const Ref<FileTrack> result = WritePackageAndPatch(patch.cachePath);

    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5"; // Resets the peak.
    const double before = StatusMiB("VmRSS:");
    if (!DLCManager::ApplyPatch(*result, {patch}))
        throw std::runtime_error("The patch does not apply");
    return StatusMiB("VmHWM:") - before - static_cast<double>(fs::file_size(patch.cachePath)) / MiB;
}

const Bench::Figure packageRead("package-read", PackageRead);
const Bench::Figure patchMemory("patch-extra-mib", PatchMemory);

} // namespace
