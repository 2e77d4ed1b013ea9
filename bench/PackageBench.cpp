/*
 * Measures what content packages cost: the time to read entries through the mount layer, and the
 * memory that patching and repairing a package take. Each figure builds its packages in a
 * temporary folder and points the global AppConst paths there, so the folder object has to outlive
 * the work. The two memory figures do their set-up first, then call ResetPeak, note the resident
 * size, run the work and subtract that size from the peak. The repair figure also forks a web
 * server, which must be up before the manager gets its address.
 */
#include "bench/Bench.h"
#include "content/crypto/CDK.h"
#include "content/crypto/CryptoFS.h"
#include "content/packages/FSLayer.h"
#include "content/packages/FSUtils.h"
#include "content/sync/DLCManager.h"
#include "engine/core/Files.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "foundation/config/AppConst.h"
#include "foundation/utilities/Utils.h"
#include "tests/support/WebServer.h"

#include <filesystem>
#include <fstream>
#include <random>

#include <malloc.h>
#include <sodium.h>
#include <sys/wait.h>
#include <unistd.h>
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
    // mkdtemp replaces the six X in place, so afterwards the string holds the real name. The path
    // ends in a slash because file names are simply appended to it.
    TemporaryStore()
    {
        std::string folder = fs::temp_directory_path() / "kestrix-XXXXXX";
        if (!mkdtemp(folder.data()))
            throw std::runtime_error("Cannot make " + folder);
        AppConst::resourcesPath = folder + "/";
    }
    // Removes whatever resourcesPath names at this moment, so nothing may change that path while a
    // store lives.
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
    // The last piece usually overshoots, so the text is cut to exactly EntrySize, which the
    // buffers in PackageRead rely on.
    text.resize(EntrySize);
    return text;
}

// Opens one block with libsodium and zlib alone. The block has 4 bytes that are skipped here, the
// 12-byte nonce at 4, and from 16 on the ciphertext with its tag. `member` receives the decrypted
// gzip data and `plain` the text; both must be large enough beforehand, as neither is resized.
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
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    inflateInit2(&stream, MAX_WBITS + 16);
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // Checked only after inflateEnd, so that zlib's state is freed on failure too. Anything but
    // Z_STREAM_END means that the data was cut short, was invalid or did not fit `plain`.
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
        // The same block goes into the package and into `blocks`, so both sides decode identical
        // data.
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
    // One pair of buffers serves all blocks, which keeps allocation out of the bare libraries'
    // time.
    Bytes member(EntrySize);
    Bytes plain(EntrySize);
    return mounted / Bench::SecondsPerCall(2, [&] {
               for (const Bytes& block : blocks)
                   ReadWithBareLibraries(block, member, plain);
           });
}

// Finds a field by splitting the status file at white space, so `field` must include the colon.
// The number after it is in KiB: "VmRSS: 20480 kB" gives 20. If the field is absent or no number
// follows it, the loop ends and the function throws.
double StatusMiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;)
        if (double kibibytes = 0; word == field && status >> kibibytes)
            return kibibytes / KiB;
    throw std::runtime_error("The system does not report " + field);
}

// Makes the kernel's peak (VmHWM) start again from the present resident size. Free heap pages go
// back to the system first; otherwise the measured work could reuse them without raising the peak,
// and would look cheaper than it is.
void ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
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
    // Entries 0, 10, 20, 30 and 40 change, 5 of 50. Each gets one byte more and the inverted fill,
    // so entry 10 goes from bytes of 10 to bytes of 245.
    for (int i = 0; i < Entries; i += 10)
        package.AddFile(std::to_string(i), Bytes(StoredSize + 1, ~i));
    package.DumpToFile(path + "2", CDK::key, IndexNonce);

    // The new package makes the patch, with the old one as its argument.
    PakPackage::LoadFromFile(path + "2", CDK::key)
        ->GenPatchFrom(*PakPackage::LoadFromFile(path, CDK::key), CDK::key, IndexNonce)
        ->DumpToFile(patchPath, CDK::key, IndexNonce);
    const Ref<FileTrack> track = New<FileTrack>("base");
    // Size and digest describe the new package, the file that patching "base" has to arrive at.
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

    // The packages built above are gone by now, as they were local to the helper, so only the
    // patching can raise the peak.
    ResetPeak();
    const double before = StatusMiB("VmRSS:");
    if (!DLCManager::ApplyPatch(*result, {patch}))
        throw std::runtime_error("The patch does not apply");
    // With a peak 30 MiB above the start and a patch of 20 MiB, the answer is 10.
    return StatusMiB("VmHWM:") - before - static_cast<double>(fs::file_size(patch.cachePath)) / MiB;
}

/// A web server in a process of its own, so that the files it holds in memory count against neither side.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& folder)
    {
        // `url` carries the server's address to the parent. Nothing is ever written to `stop`: its
        // closing is the signal to end.
        int url[2], stop[2];
        if (pipe(url) != 0 || pipe(stop) != 0 || (_process = fork()) < 0)
            throw std::runtime_error("No process for the server");
        if (_process == 0) {
            // The child must drop its own copy of the writing end, or its read below would never
            // see the pipe close.
            close(stop[1]);
            const Testing::WebServer server(folder);
            const std::string address = server.Url();
            const bool told = write(url[1], address.data(), address.size()) == std::ssize(address);
            close(url[1]);
            char ignored = 0;
            // Blocks until the parent closes its end, which makes read return 0. If the address
            // could not be sent, the child leaves at once.
            while (told && read(stop[0], &ignored, 1) > 0) {
            }
            _exit(0); // This process's engine is the parent's.
        }
        // With the parent's writing end closed, the read below returns 0 instead of waiting
        // forever when the child ends without sending an address.
        close(url[1]);
        close(stop[0]);
        _stop = stop[1];
        char address[64] = {};
        // One read is enough, as a pipe delivers so short a write in one piece. The address may
        // have at most 63 characters.
        const ssize_t length = read(url[0], address, sizeof address - 1);
        close(url[0]);
        if (length <= 0)
            throw std::runtime_error("The server did not start");
        _url.assign(address, static_cast<std::size_t>(length));
    }
    // A copy would close the same pipe and wait for the same process a second time.
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess()
    {
        // Closing comes first, since it is what ends the child; waiting before it would hang.
        close(_stop);
        waitpid(_process, nullptr, 0);
    }

    const std::string& Url() const { return _url; }

private:
    pid_t _process = -1;
    int _stop = -1;
    std::string _url;
};

/// Flips one byte of a file in place, so that a package open on it reads the damage.
void Damage(const std::string& path, std::int64_t at)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(at);
    const char byte = static_cast<char>(file.get() ^ 0xff);
    // Reading moved the position one byte on, so it is set back before writing.
    file.seekp(at);
    file.put(byte);
}

/// The package "base" of 128 MiB, revision 1, which the app carries and the server has; the store has a copy of it.
class DamageablePackage {
public:
    static constexpr const char* Note = "whole";

    DamageablePackage()
    {
        constexpr int Fillers = 32;
        constexpr std::size_t FillerSize = 4 * MiB;
        AppConst::resourcesPath = _store.folder + "/kiv2/";
        AppConst::packagePath = _store.folder + "/app/";
        AppConst::packageABPath = AppConst::packagePath + "kiv2/";
        AppConst::resourceMode = 1;
        AppConst::track = "ob";
        AppConst::lang = "en";
        fs::create_directories(AppConst::resourcesPath);
        fs::create_directories(AppConst::packageABPath);
        fs::create_directories(ServerFolder());
        {
            // The block frees the 128 MiB of fillers before the files are copied.
            PakPackage package;
            for (int i = 0; i < Fillers; ++i)
                package.AddFile(std::to_string(i), Bytes(FillerSize, static_cast<std::uint8_t>(i)));
            package.AddFile("note",
                            CryptoFS::CompressEncrypt(Engine::AsBytes(std::string(Note)), CDK::key, IndexNonce));
            package.DumpToFile(AppPath(), CDK::key, IndexNonce);
        }
        fs::copy_file(AppPath(), ServerFolder() + "base");
        fs::copy_file(AppPath(), StorePath());
        // Needs the finished package file, whose size and digest go into the list.
        WriteAppList();
    }

    // "ob" and "1" match AppConst::track and the revision that WriteAppList records.
    std::string ServerFolder() const { return _store.folder + "/server/ob/android/1/"; }
    std::string ServerRoot() const { return _store.folder + "/server"; }
    static std::string AppPath() { return AppConst::packageABPath + "base"; }
    static std::string StorePath() { return AppConst::resourcesPath + "base"; }
    /// Where a byte of the installed file's entry "note" lies.
    static std::int64_t NoteAt()
    {
        // Entry offsets count from StorageOffset: with storage at 100, the entry at 1000 and a
        // size of 60, the answer is 1130, the middle of the entry. The index has to be readable
        // for this, so the call must come after a damaged index has been repaired.
        const auto package = PakPackage::LoadFromFile(StorePath(), CDK::key);
        const PakFile& note = *package->Files.Find("note");
        return package->StorageOffset + note.Offset + note.Size / 2;
    }

private:
    struct Folder {
        Folder()
        {
            folder = fs::temp_directory_path() / "kestrix-XXXXXX";
            if (!mkdtemp(folder.data()))
                throw std::runtime_error("Cannot make " + folder);
        }
        ~Folder() { fs::remove_all(folder); }
        std::string folder;
    };

    static void WriteAppList()
    {
        const Ref<FileList> list = New<FileList>();
        list->Rev = 1;
        // The map and `track` share one object, so the fields set below also appear in the list.
        const Ref<FileTrack> track = list->FileListMap["base"] = New<FileTrack>("base");
        const Utils::Digest md5 = Utils::md5file(AppPath());
        track->Rev = 1;
        track->Size = StoredLength(fs::file_size(AppPath()));
        track->Md5.assign(md5.begin(), md5.end());
        track->State = FileTrack::STATE_SYNC;
        track->AddDownloadFile(track->FullFile());
        MemoryStream stream;
        list->EncryptedDumpToStream(stream, CDK::key, IndexNonce);
        Engine::Files::Replace(AppConst::packageABPath + FileList::FileName, stream.ToBytes());
    }

    Folder _store;
};

/// The MiB by which the peak of resident memory grows while the installed package is found damaged twice: first
/// repaired from the app's copy, then, as that is put back once per run at most, from the server.
double RepairMemory()
{
    const DamageablePackage base;
    const ServerProcess server(base.ServerRoot());
    // The hosts are set before Init, so that the manager starts with the local server's address.
    AppConst::versionHost = AppConst::updateHost = server.Url();
    const Ref<DLCManager> manager = Engine::SceneObject::Create()->AddComponent<DLCManager>();
    manager->Init();
    const Ref<FSLayer> layer = New<FSLayer>(&DLCManager::OpenContent, &DLCManager::ReportDamaged, &DLCManager::IsWhole);
    // Mounts a package again once its download is reported, so that later reads see the repaired
    // file.
    manager->DLCDownloadResult = [&](const std::string& name, bool) { layer->MountPak(name); };
    const auto note = [&] {
        try {
            return std::string(Engine::AsText(layer->Load("base/note").value()));
        } catch (const DataError&) {
            return std::string("damaged");
        }
    };

    ResetPeak();
    const double before = StatusMiB("VmRSS:");
    const std::string damaged = "<DLCManager> the installed file " + DamageablePackage::StorePath() + " is damaged: ";
    Bench::ExpectingErrors({damaged + "its index: ", damaged + "its entry note: "}, [&] {
        // Its index: the mount finds it.
        Damage(DamageablePackage::StorePath(), 10);
        if (!layer->MountPak("base") || note() != DamageablePackage::Note)
            throw std::runtime_error("The app's copy was not put back");
        // An entry: a read finds it.
        Damage(DamageablePackage::StorePath(), DamageablePackage::NoteAt());
        // The answer is ignored: the read is made so that the damage is found and reported, which
        // starts the download that the loop below waits for.
        note();
        while (manager->running)
            Engine::Frame::Run();
    });
    // The count shows that both repairs took place, one from the app's copy and one from the
    // server. The note alone would not tell them apart.
    if (note() != DamageablePackage::Note || manager->repairs != 2)
        throw std::runtime_error("The server's copy was not installed");
    return StatusMiB("VmHWM:") - before;
}

const Bench::Figure packageRead("package-read", PackageRead);
const Bench::Figure patchMemory("patch-extra-mib", PatchMemory);
const Bench::Figure repairMemory("repair-peak-mib", RepairMemory);

} // namespace
