/*
 * Opens regular files and reads them by explicit position through POSIX calls. The device and
 * inode noted at opening let IsAtItsPath tell later whether the path still leads to the same file.
 */
#include "content/io/FileStream.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tessar {

bool OpenedFile::IsAtItsPath() const
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && status.st_dev == device && status.st_ino == inode;
}

std::unique_ptr<FileStream> FileStream::Open(const std::string& path)
{
    if (!FileExists(path))
        return nullptr;
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot open " + path);
    struct stat status {};
    if (::fstat(file, &status) != 0) {
        // close may overwrite errno, so it is saved first.
        const int error = errno;
        ::close(file);
        throw std::system_error(error, std::generic_category(), "Cannot open " + path);
    }
    // The length is measured once, so later growth goes unseen. Moving the file offset is
    // harmless, since pread ignores it.
    return std::unique_ptr<FileStream>(
        new FileStream(file, ::lseek(file, 0, SEEK_END), {path, status.st_dev, status.st_ino}));
}

FileStream::~FileStream()
{
    ::close(_file);
}

void FileStream::ReadAt(std::int64_t position, MutableBytes into)
{
    while (!into.empty()) {
        const ssize_t count = ::pread(_file, into.data(), into.size(), position);
        // A signal interrupted the call before it read anything, so it is simply repeated.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw std::system_error(errno, std::generic_category(), "Cannot read a content file");
        // pread gives 0 at the end of the file; without this check the loop would never finish.
        if (count == 0)
            throw DataError("The file was cut short while open");
        position += count;
        into = into.subspan(count);
    }
}

bool FileExists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace Tessar
