#include "content/sync/ContentStore.h"

#include "content/io/ContentName.h"
#include "content/io/FileStream.h"
#include "content/packages/FSLayer.h"
#include "foundation/config/AppConst.h"
#include "foundation/files/FileUtil.h"
#include "foundation/logging/Debugger.h"
#include "foundation/utilities/Utils.h"

#include <filesystem>

namespace ContentStore {
namespace {

namespace fs = std::filesystem;
using Tessar::FileExists;

constexpr const char* UnfinishedEnding = ".tmp"; ///< Of an Engine::Files::Replacement that was never committed.

std::string BackupPathOf(const std::string& name)
{
    return PathOf(name) + ".bak";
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
    if (const Mismatch mismatch = CheckSize(path, size); mismatch != Mismatch::None)
        return mismatch;
    try {
        return Tessar::FSLayer::ArrayEQ(Utils::md5file(path), md5, Md5Size) ? Mismatch::None : Mismatch::Md5;
    } catch (const std::exception&) {
        return Mismatch::Unreadable;
    }
}

std::optional<Engine::Bytes> AppCopyOf(const FileTrack& track)
{
    std::optional<Engine::Bytes> copy = FileUtil::GetDataFromWWW(AppConst::packageABPath + track.Name);
    if (!copy || !std::cmp_equal(copy->size(), track.Size) ||
        !Tessar::FSLayer::ArrayEQ(Utils::md5str(Engine::AsText(*copy)), track.Md5, Md5Size))
        return std::nullopt;
    return copy;
}

void Install(const std::string& path, const std::string& name)
{
    const std::string target = PathOf(name);
    CreateFolderOf(target);
    if (FileExists(target))
        fs::rename(target, BackupPathOf(name));
    try {
        fs::rename(path, target);
    } catch (const fs::filesystem_error&) {
        Recover(name);
        throw;
    }
    TryDelete(BackupPathOf(name));
}

void Recover(const std::string& name)
{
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
