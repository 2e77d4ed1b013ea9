#include "bench/Bench.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Frame.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace Bench {
namespace {

using namespace Engine;

constexpr int Batches = 7;

/// Errors and exceptions logged in this process.
int failures = 0;
/// The texts of the errors that the work in progress makes on purpose, and whether each has been logged.
std::vector<std::pair<std::string, bool>> errorsExpected;

bool IsExpected(const std::string& message)
{
    for (auto& [text, seen] : errorsExpected)
        if (message.find(text) != std::string::npos)
            return seen = true;
    return false;
}

/// Each work gives the figures of one or more names, in the order of its names.
struct Work {
    std::vector<std::string> names;
    std::function<std::vector<double>()> measure;
};

/// By first name, so that a run prints in that order.
std::map<std::string, Work>& Works()
{
    static std::map<std::string, Work> works;
    return works;
}

/// A fresh headless engine with 1/60 s frames and the first seed.
void StartAfresh()
{
    Frame::ShutDown();
    Time::SetFixedFrameTime(1.0f / 60);
    Random::Seed(1);
    // A figure means nothing if the work behind it failed.
    Log::MessageReceived().Add([](const std::string& message, const std::string&, LogKind kind) {
        if ((kind == LogKind::Exception || kind == LogKind::Error) && !IsExpected(message) && failures++ < 10)
            std::fprintf(stderr, "%s\n", message.c_str());
    });
}

std::system_error SystemError(const char* what)
{
    return {errno, std::generic_category(), what};
}

/// Runs `work` in a child process, which starts from this process's state as it stands and so from the same state
/// every time. In this process, work would find the heap and the engine as the work before left it: destroyed objects
/// that the end of a frame still looks at, and free blocks scattered over the heap, lengthen the larger side of a
/// ratio most. Throws if the work threw or logged an error; its messages are already on standard error.
std::vector<double> Apart(const std::function<std::vector<double>()>& work)
{
    // The child would get only this thread, and with it any lock that another one holds.
    if (std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}) > 1)
        throw std::logic_error("Work that starts a thread must come after any measurement in a process of its own");
    int channel[2];
    if (pipe(channel) != 0)
        throw SystemError("No pipe for a measurement");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        throw SystemError("No process for a measurement");
    if (child == 0) {
        close(channel[0]);
        failures = 0;
        std::vector<double> figures;
        Guarded([&] { figures = work(); });
        const auto size = static_cast<ssize_t>(figures.size() * sizeof(double));
        const bool written = write(channel[1], figures.data(), figures.size() * sizeof(double)) == size;
        std::fflush(nullptr);
        _exit(written && failures == 0 ? 0 : 1); // The engine's teardown is the parent's.
    }
    close(channel[1]);
    std::vector<double> figures;
    double figure = 0;
    while (read(channel[0], &figure, sizeof figure) == sizeof figure)
        figures.push_back(figure);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        throw std::runtime_error("A measurement ended with signal " + std::to_string(WTERMSIG(status)));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("A measurement failed");
    return figures;
}

} // namespace

Figure::Figure(const char* name, double (*measure)())
{
    Works()[name] = {{name}, [measure] { return std::vector{measure()}; }};
}

Figures::Figures(std::initializer_list<const char*> names, std::vector<double> (*measure)())
{
    const std::vector<std::string> all(names.begin(), names.end());
    Works()[all.at(0)] = {all, measure};
}

void ExpectingErrors(const std::vector<std::string>& expected, const std::function<void()>& work)
{
    struct Expecting {
        explicit Expecting(const std::vector<std::string>& expected)
        {
            for (const std::string& text : expected)
                errorsExpected.emplace_back(text, false);
        }
        ~Expecting() { errorsExpected.clear(); }
    } expecting(expected);
    work();
    for (const auto& [text, seen] : errorsExpected)
        if (!seen)
            throw std::runtime_error("The work did not make the error that it expected: " + text);
}

double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsPerCall(int calls, const std::function<void()>& work)
{
    double best = std::numeric_limits<double>::infinity();
    for (int batch = 0; batch < Batches; ++batch) {
        const double start = ProcessorSeconds();
        for (int call = 0; call < calls; ++call)
            work();
        best = std::min(best, ProcessorSeconds() - start);
    }
    return best / calls;
}

double BestRatio(int rounds, const std::function<double()>& measured, const std::function<double()>& against)
{
    const auto once = [](const std::function<double()>& measure) {
        return Apart([&] { return std::vector{measure()}; }).at(0);
    };
    double best = std::numeric_limits<double>::infinity(), bestAgainst = best;
    for (int round = 0; round < rounds; ++round) {
        best = std::min(best, once(measured));
        bestAgainst = std::min(bestAgainst, once(against));
    }
    return best / bestAgainst;
}

} // namespace Bench

/// Prints the named figures, or all of them. Each work runs in a process of its own, so that a figure is the same
/// whichever others run before it.
int main(int count, char** arguments)
{
    using namespace Engine;
    const std::vector<std::string> wanted(arguments + 1, arguments + count);
    const auto isWanted = [&](const std::string& name) { return wanted.empty() || std::ranges::count(wanted, name); };
    Log::SetEcho(false);
    Bench::StartAfresh();
    for (const auto& [first, work] : Bench::Works()) {
        if (std::ranges::none_of(work.names, isWanted))
            continue;
        const bool measured = Guarded([&work = work, &isWanted] {
            const std::vector<double> figures = Bench::Apart([&] {
                Bench::StartAfresh();
                std::vector<double> measured = work.measure();
                Frame::ShutDown();
                return measured;
            });
            if (figures.size() != work.names.size())
                throw std::logic_error(work.names[0] + " gave " + std::to_string(figures.size()) + " figures");
            for (std::size_t i = 0; i < figures.size(); ++i)
                if (isWanted(work.names[i]))
                    std::printf("%s %.2f\n", work.names[i].c_str(), figures[i]);
        });
        if (!measured)
            std::fprintf(stderr, "%s: no figure\n", first.c_str());
        std::fflush(stdout);
    }
    return Bench::failures > 0;
}
