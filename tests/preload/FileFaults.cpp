// Preloaded into the app, this counts the calls that change files below FAULT_FOLDER and disturbs call number FAULT_AT.
// With FAULT=kill the process dies there, half-way through if it is a write. With FAULT=full that call and every later
// one that needs space fails. With FAULT=once that call alone fails, with EIO and having changed nothing, and every
// later one passes, as after a passing fault of the disk. The count is printed at exit. With FAULT_LOG set, each
// counted call is printed as it comes: "file operation: <call> <path>", and for a rename "<from> -> <to>", the path
// being where the call lands.

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* Setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

const char* const folder = std::getenv("FAULT_FOLDER");
const bool kills = std::strcmp(Setting("FAULT"), "kill") == 0;
const bool once = std::strcmp(Setting("FAULT"), "once") == 0;
const int faultAt = std::atoi(Setting("FAULT_AT"));
const bool logs = std::getenv("FAULT_LOG") != nullptr;
int operations = 0;

[[gnu::destructor]] void PrintCount()
{
    std::fprintf(stderr, "operations: %d\n", operations);
}

#define NEXT(function) reinterpret_cast<decltype(&function)>(dlsym(RTLD_NEXT, #function))

bool IsDue(const char* call, const char* path, const char* from = nullptr)
{
    if (!folder || std::strncmp(path, folder, std::strlen(folder)) != 0)
        return false;
    if (logs)
        std::fprintf(stderr, "file operation: %s %s%s%s\n", call, from ? from : "", from ? " -> " : "", path);
    ++operations;
    return faultAt > 0 && (once ? operations == faultAt : operations >= faultAt);
}

bool IsDue(const char* call, int file)
{
    char link[32];
    char path[PATH_MAX] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", file);
    return readlink(link, path, sizeof path - 1) > 0 && IsDue(call, path);
}

int Fail()
{
    if (kills)
        std::raise(SIGKILL);
    errno = once ? EIO : ENOSPC;
    return -1;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    if (!(flags & O_CREAT))
        return NEXT(open)(path, flags);
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = va_arg(rest, mode_t);
    va_end(rest);
    return IsDue("open", path) ? Fail() : NEXT(open)(path, flags, mode);
}

ssize_t write(int file, const void* bytes, size_t count)
{
    if (!IsDue("write", file))
        return NEXT(write)(file, bytes, count);
    if (!once)
        NEXT(write)(file, bytes, count / 2);
    return Fail();
}

int fdatasync(int file)
{
    return IsDue("sync", file) ? Fail() : NEXT(fdatasync)(file);
}

int fsync(int file)
{
    return IsDue("sync", file) ? Fail() : NEXT(fsync)(file);
}

int mkdir(const char* path, mode_t mode)
{
    return IsDue("mkdir", path) ? Fail() : NEXT(mkdir)(path, mode);
}

int rename(const char* from, const char* to)
{
    return IsDue("rename", to, from) ? Fail() : NEXT(rename)(from, to);
}

int remove(const char* path)
{
    // Deleting needs no space: a full disk lets it pass.
    return (kills || once) && IsDue("remove", path) ? Fail() : NEXT(remove)(path);
}

int unlink(const char* path)
{
    return (kills || once) && IsDue("unlink", path) ? Fail() : NEXT(unlink)(path);
}
}
