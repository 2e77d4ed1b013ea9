// Preloaded into the app, this prints how many threads the process still has when it exits, its main thread included.

#include <cstdio>

#include <dirent.h>

namespace {

[[gnu::destructor]] void PrintThreads()
{
    int threads = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* task = readdir(tasks))
            threads += task->d_name[0] != '.';
        closedir(tasks);
    }
    std::fprintf(stderr, "threads at exit: %d\n", threads);
}

} // namespace
