#pragma once

#include "engine/core/Bytes.h"

#include <exception>
#include <optional>
#include <string>

namespace Engine::Files {

/// None when the path is not a readable file.
std::optional<Bytes> Read(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);
/// Creates missing folders. After a crash or a failure (which throws) the old file is still whole.
void Replace(const std::string& path, ByteSpan bytes);
/// Replace, with the contents of the file `from`, read in pieces: a file of any size costs no more memory than one
/// piece. False, with nothing written, when `from` is not a readable file.
bool ReplaceWithCopy(const std::string& path, const std::string& from);
/// Writes the bytes of the file at `path` through to the disk. Failures throw.
void Flush(const std::string& path);
/// Writes the folder of `path` through to the disk, so that a name just given to a file there lasts a power cut.
/// A file system that cannot flush a folder is passed over; other failures throw.
void FlushFolderOf(const std::string& path);

/// Runs `write`, and once more should it throw: a disk may fail once and then serve. A second failure throws.
template <class Write>
auto TryTwice(Write&& write) -> decltype(write())
{
    try {
        return write();
    } catch (const std::exception&) {
        return write();
    }
}

/// A file written piece by piece beside `path`, which it replaces only on Commit. Failures throw.
class Replacement {
public:
    explicit Replacement(std::string path);
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    /// Removes what was written unless it was committed.
    ~Replacement();

    void Write(ByteSpan bytes);
    /// The file's bytes reach the disk before it takes its name, and its name does before Commit returns. A failure
    /// to flush the folder throws with the new file in place.
    void Commit();

private:
    std::string _path;
    std::string _temporaryPath;
    int _file = -1;
};

} // namespace Engine::Files
