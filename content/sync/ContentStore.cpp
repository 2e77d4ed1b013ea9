#include "content/sync/ContentStore.h"

#include "content/io/ContentName.h"
#include "content/io/FileStream.h"
#include "content/packages/FSLayer.h"
#include "engine/core/Reset.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"
#include "foundation/utilities/Utils.h"

#include <filesystem>
#include <unordered_map>

#include <sys/stat.h>

namespace ContentStore {
namespace {

namespace fs = std::filesystem;
using Tessar::FileExists;

constexpr const char* UnfinishedEnding = ".tmp"; ///< Of an Engine::Files::Replacement that was never committed.

std::string BackupPathOf(const std::string& name)
{
    return PathOf(name) + ".bak";
}

std::string AppPathOf(const std::string& name)
{
    PathOf(name); // The same names are safe in the app as in the store.
    return AppConst::packageABPath + name;
}

/// What tells one file at a path from another, and one content from another in the same file. A rename keeps it.
struct FileIdentity {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0, modifiedSeconds = 0, modifiedNanoseconds = 0;

    auto operator<=>(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

struct KnownDigest {
    FileIdentity identity;
    Utils::Digest md5;
};

/// By path: one entry for each file of the store, its cache and the app that was ever hashed.
std::unordered_map<std::string, KnownDigest> knownDigests;
std::int64_t hashedBytes = 0;

const Engine::ResetHook reset([] {
    knownDigests.clear();
    hashedBytes = 0;
});

void Remember(const std::string& path, const FileIdentity& identity, const Utils::Digest& md5)
{
    // Only for the file that was read: one that changed meanwhile is hashed again when next asked for.
    if (IdentityOf(path) == identity)
        knownDigests[path] = {identity, md5};
    else
        knownDigests.erase(path);
}

/// Throws when the file cannot be read.
Utils::Digest Md5Of(const std::string& path, bool afresh)
{
    const std::optional<FileIdentity> identity = IdentityOf(path);
    if (const auto known = knownDigests.find(path);
        !afresh && identity && known != knownDigests.end() && known->second.identity == *identity)
        return known->second.md5;
    const Utils::Digest md5 = Utils::md5file(path);
    if (identity) {
        hashedBytes += identity->size;
        Remember(path, *identity, md5);
    }
    return md5;
}

/// The digest known for `from` now belongs to `to`, the same file under another name.
void CarryDigest(const std::string& from, const std::string& to)
{
    const auto known = knownDigests.find(from);
    if (known == knownDigests.end())
        return;
    const KnownDigest digest = known->second;
    knownDigests.erase(known);
    Remember(to, digest.identity, digest.md5);
}

/// Flushes the folder that has just given a file its name, trying once more should that fail. A second failure is
/// logged: the file stays installed, and the next flush of that folder takes its name along.
void FlushNameOf(const std::string& path)
{
    for (int tries = 1;; ++tries) {
        try {
            Engine::Files::FlushFolderOf(path);
            return;
        } catch (const std::exception& error) {
            if (tries == 2)
                return Debugger::LogException(error);
        }
    }
}

Mismatch Check(const std::string& path, int size, Engine::ByteSpan md5, bool afresh)
{
    if (const Mismatch mismatch = CheckSize(path, size); mismatch != Mismatch::None)
        return mismatch;
    try {
        return Tessar::FSLayer::ArrayEQ(Md5Of(path, afresh), md5, Md5Size) ? Mismatch::None : Mismatch::Md5;
    } catch (const std::exception&) {
        return Mismatch::Unreadable;
    }
}

} // namespace

std::string PathOf(const std::string& name)
{
    if (!Tessar::IsSafeName(name))
        throw Tessar::DataError("The file " + name + " would lie outside the content store");
    return AppConst::resourcesPath + name;
}

std::string CachePath()
{
    return PathOf("cache") + "/";
}

std::string StatePath()
{
    return PathOf("state.txt");
}

std::string StagingPathOf(const std::string& name)
{
    return PathOf(name) + "_new";
}

void CreateFolderOf(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
}

Mismatch CheckSize(const std::string& path, int size)
{
    if (!FileExists(path))
        return Mismatch::Missing;
    std::error_code error;
    return std::cmp_equal(fs::file_size(path, error), size) ? Mismatch::None : Mismatch::Size;
}

Mismatch Check(const std::string& path, int size, Engine::ByteSpan md5)
{
    return Check(path, size, md5, false);
}

bool MatchesAfresh(const std::string& path, const FileTrack& track)
{
    return Check(path, track.Size, track.Md5, true) == Mismatch::None;
}

std::int64_t HashedBytes()
{
    return hashedBytes;
}

bool AppHasCopyOf(const FileTrack& track)
{
    return Matches(AppPathOf(track.Name), track);
}

bool CopyFromApp(const FileTrack& track)
{
    const std::string app = AppPathOf(track.Name);
    const std::string stored = PathOf(track.Name);
    const std::optional<FileIdentity> identity = IdentityOf(app);
    if (!identity || !AppHasCopyOf(track) || !Engine::Files::ReplaceWithCopy(stored, app))
        return false;
    // The copy holds what was hashed as long as the app's file stayed the same while it was read.
    if (const auto known = knownDigests.find(app);
        known != knownDigests.end() && known->second.identity == *identity && IdentityOf(app) == identity) {
        if (const std::optional<FileIdentity> copied = IdentityOf(stored))
            knownDigests[stored] = {*copied, known->second.md5};
    }
    return true;
}

void Install(const std::string& path, const std::string& name)
{
    const std::string target = PathOf(name);
    CreateFolderOf(target);
    // Else a power cut could leave the name on bytes that never reached the disk, and the state calling them current.
    Engine::Files::Flush(path);
    if (FileExists(target))
        fs::rename(target, BackupPathOf(name));
    try {
        fs::rename(path, target);
    } catch (const fs::filesystem_error&) {
        Recover(name);
        throw;
    }
    CarryDigest(path, target);
    // From here on the new file is installed, whatever fails: its name is only made to last a power cut.
    FlushNameOf(target);
    TryDelete(BackupPathOf(name));
}

void Recover(const std::string& name)
{
    TryDelete(PathOf(name) + UnfinishedEnding);
    TryDelete(StagingPathOf(name));
    TryDelete(StagingPathOf(name) + UnfinishedEnding);
    const std::string backup = BackupPathOf(name);
    if (FileExists(backup) && !FileExists(PathOf(name))) {
        // If this fails too, the file counts as missing and is downloaded again.
        std::error_code ignored;
        fs::rename(backup, PathOf(name), ignored);
    }
    TryDelete(backup);
}

void TryDelete(const std::string& path)
{
    try {
        if (FileExists(path))
            fs::remove(path);
    } catch (const fs::filesystem_error& error) {
        Debugger::LogException(error);
    }
}

} // namespace ContentStore
