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
/// The size, then the MD5. A file is hashed in pieces, and once for each change of it: the digest is kept as long as
/// the file's identity, size and time of change stay what they were, also across Install.
Mismatch Check(const std::string& path, int size, Engine::ByteSpan md5);
inline bool Matches(const std::string& path, const FileTrack& track)
{
    return Check(path, track.Size, track.Md5) == Mismatch::None;
}
/// Matches, hashing the file even when its digest is known: for a file that proved damaged, as damage can change
/// the bytes of a file and nothing that the file system says of it.
bool MatchesAfresh(const std::string& path, const FileTrack& track);
/// Bytes read to hash files since the engine started.
std::int64_t HashedBytes();

/// Whether the app carries exactly the file that `track` describes.
bool AppHasCopyOf(const FileTrack& track);
/// Copies the app's own copy of the file into the store, in pieces, when it is exactly the one that `track`
/// describes; false otherwise. A failure to write throws and leaves the file in the store as it was.
bool CopyFromApp(const FileTrack& track);

/// Moves a checked file into place as `name`, its bytes flushed to the disk before and its new name after. A failure
/// to move throws and leaves the old file. Once the new file has its name nothing throws: a flush of the name that
/// fails is tried again and then logged.
void Install(const std::string& path, const std::string& name);
/// Clears up after an Install, a patched package or a copy from the app that was interrupted.
void Recover(const std::string& name);
/// Deletes the file if it is there; a failure is only logged.
void TryDelete(const std::string& path);

} // namespace ContentStore
