#pragma once

#include "content/sync/FileList.h"

/// The files of the content store, and the steps on them after which, wherever they are cut short, Recover and the
/// state check still find a whole file or none.
namespace ContentStore {

enum class Mismatch { None, Missing, Size, Unreadable, Md5 };

/// Throws on a name that would leave the store.
std::string PathOf(const std::string& name);
std::string CachePath();
std::string StatePath();
/// Where a patched package is written and checked before it is installed.
std::string StagingPathOf(const std::string& name);

void CreateFolderOf(const std::string& path);
Mismatch CheckSize(const std::string& path, int size);
/// The size, then the MD5.
Mismatch Check(const std::string& path, int size, Engine::ByteSpan md5);
inline bool Matches(const std::string& path, const FileTrack& track)
{
    return Check(path, track.Size, track.Md5) == Mismatch::None;
}

/// The app's own copy of the file, when it is exactly the one that `track` describes.
std::optional<Engine::Bytes> AppCopyOf(const FileTrack& track);

/// Moves a checked file into place as `name`. A failure throws and leaves the old file.
void Install(const std::string& path, const std::string& name);
/// Clears up after an Install that was interrupted.
void Recover(const std::string& name);
/// Deletes the file if it is there; a failure is only logged.
void TryDelete(const std::string& path);

} // namespace ContentStore
