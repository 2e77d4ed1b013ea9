/*
 * Reads whole files and replaces files so that a reader of the path finds either the old contents
 * or the new. Both replacing functions go through Replacement: it writes to a temporary file in
 * the same folder, and Commit flushes that file, renames it over the path and flushes the folder.
 * System calls that fail are reported as exceptions carrying errno, while a source that cannot be
 * opened gives an empty or false result.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Engine::Files {
namespace {

constexpr std::size_t CopyPiece = 256 * 1024;

// Reads errno, so call it straight after the system call that failed.
[[noreturn]] void Fail(const std::string& path, const char* what = "Cannot write ")
{
    throw std::system_error(errno, std::generic_category(), what + path);
}

/// A descriptor that closes itself.
class OpenFile {
public:
    OpenFile(const std::string& path, int flags) : _file(open(path.c_str(), flags | O_CLOEXEC)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (_file >= 0)
            close(_file);
    }

    bool IsOpen() const { return _file >= 0; }
    int Descriptor() const { return _file; }

private:
    int _file;
};

// Opening a folder for reading succeeds, so an open descriptor alone does not prove that there is
// a file to copy. Asking the descriptor rather than the path checks the very file that will be
// read.
bool IsRegularFile(const OpenFile& file)
{
    struct stat status {};
    return file.IsOpen() && fstat(file.Descriptor(), &status) == 0 && S_ISREG(status.st_mode);
}

void CopyInto(Replacement& copy, const OpenFile& from, const std::string& fromPath)
{
    Bytes piece(CopyPiece);
    for (;;) {
        // A read may return less than a full piece before the end of the file; only 0 means the
        // end. One interrupted by a signal is tried again.
        const ssize_t count = read(from.Descriptor(), piece.data(), piece.size());
        if (count == 0)
            return;
        if (count > 0)
            copy.Write(ByteSpan(piece).first(static_cast<std::size_t>(count)));
        else if (errno != EINTR)
            Fail(fromPath, "Cannot read ");
    }
}

} // namespace

std::optional<Bytes> Read(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    Bytes bytes(size);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // The file may have shrunk since its size was taken, so only the bytes that really arrived are
    // kept.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    // The kernel's own files report a size of 0.
    for (char byte; file.get(byte);)
        bytes.push_back(static_cast<std::uint8_t>(byte));
    // Reaching the end sets the fail and end flags, which are expected here; only the bad flag
    // tells of a real read error.
    return file.bad() ? std::nullopt : std::optional(std::move(bytes));
}

std::optional<std::string> ReadText(const std::string& path)
{
    const std::optional<Bytes> bytes = Read(path);
    return bytes ? std::optional(std::string(AsText(*bytes))) : std::nullopt;
}

void Replace(const std::string& path, ByteSpan bytes)
{
    Replacement file(path);
    file.Write(bytes);
    file.Commit();
}

bool ReplaceWithCopy(const std::string& path, const std::string& from)
{
    const OpenFile source(from, O_RDONLY);
    if (!IsRegularFile(source))
        return false;
    // Made only after the source has passed its check, since the constructor already creates
    // folders and the temporary file.
    Replacement copy(path);
    CopyInto(copy, source, from);
    copy.Commit();
    return true;
}

void Flush(const std::string& path)
{
    const OpenFile file(path, O_RDONLY);
    if (!file.IsOpen() || fdatasync(file.Descriptor()) != 0)
        Fail(path, "Cannot flush ");
}

void FlushFolderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent path, which stands for the working directory. EINVAL is
    // what a file system answers when it cannot flush a folder.
    const OpenFile file(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
    if (!file.IsOpen() || (fsync(file.Descriptor()) != 0 && errno != EINVAL))
        Fail(folder, "Cannot flush ");
}

Replacement::Replacement(std::string path) : _path(std::move(path)), _temporaryPath(_path + ".tmp")
{
    if (const auto folder = std::filesystem::path(_path).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder);
    // Truncating lets a temporary file left behind by a crash be reused.
    _file = open(_temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (_file < 0)
        Fail(_path);
}

Replacement::~Replacement()
{
    // The descriptor doubles as the mark of an uncommitted file: Commit sets it to -1, and until
    // then the temporary file is removed here, also when Write or Commit has thrown.
    if (_file >= 0) {
        close(_file);
        unlink(_temporaryPath.c_str());
    }
}

void Replacement::Write(ByteSpan bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(_file, bytes.data(), bytes.size());
        // A write may accept only part of the bytes: if 4 of 10 are taken, the next round offers
        // the other 6.
        if (written >= 0)
            bytes = bytes.subspan(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            Fail(_path);
    }
}

void Replacement::Commit()
{
    // Flushed first, or a power cut could leave the new name on an empty file.
    if (fdatasync(_file) != 0 || rename(_temporaryPath.c_str(), _path.c_str()) != 0)
        Fail(_path);
    // Cleared before the folder is flushed, because the temporary name is gone by now and a
    // failure there must not make the destructor clean up.
    close(std::exchange(_file, -1));
    FlushFolderOf(_path);
}

} // namespace Engine::Files
