// Preloaded into the app, this counts the calls that change files below FAULT_FOLDER and disturbs call number FAULT_AT.
// With FAULT=kill the process dies there, half-way through if it is a write. With FAULT=full that call and every later
// one that needs space fails. The count is printed at exit.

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

const char* const folder = std::getenv("FAULT_FOLDER");
const bool kills = std::strcmp(std::getenv("FAULT"), "kill") == 0;
const int faultAt = std::atoi(std::getenv("FAULT_AT"));
int operations = 0;

[[gnu::destructor]] void PrintCount()
{
    std::fprintf(stderr, "operations: %d\n", operations);
}

#define NEXT(function) reinterpret_cast<decltype(&function)>(dlsym(RTLD_NEXT, #function))

bool IsDue(const char* path)
{
    return folder && std::strncmp(path, folder, std::strlen(folder)) == 0 && ++operations >= faultAt && faultAt > 0;
}

bool IsDue(int file)
{
    char link[32];
    char path[PATH_MAX] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", file);
    return readlink(link, path, sizeof path - 1) > 0 && IsDue(path);
}

int Fail()
{
    if (kills)
        std::raise(SIGKILL);
    errno = ENOSPC;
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
    return IsDue(path) ? Fail() : NEXT(open)(path, flags, mode);
}

ssize_t write(int file, const void* bytes, size_t count)
{
    if (!IsDue(file))
        return NEXT(write)(file, bytes, count);
    NEXT(write)(file, bytes, count / 2);
    return Fail();
}

int fdatasync(int file)
{
    return IsDue(file) ? Fail() : NEXT(fdatasync)(file);
}

int mkdir(const char* path, mode_t mode)
{
    return IsDue(path) ? Fail() : NEXT(mkdir)(path, mode);
}

int rename(const char* from, const char* to)
{
    return IsDue(to) ? Fail() : NEXT(rename)(from, to);
}

int remove(const char* path)
{
    return kills && IsDue(path) ? Fail() : NEXT(remove)(path);
}

int unlink(const char* path)
{
    return kills && IsDue(path) ? Fail() : NEXT(unlink)(path);
}
}
