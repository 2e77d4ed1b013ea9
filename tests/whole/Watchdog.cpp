/*
 * Ends a test whose current step hangs or eats memory, and prints the steps that led there.
 * BeginStep records each step and raises a counter; a second thread polls that counter along with
 * processor time and memory, and sends the watched thread a segmentation fault when a limit is
 * passed. The sanitizer hooks then print the recorded steps.
 */
#include "tests/whole/Watchdog.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <unistd.h>
#include <utility>

namespace Testing {
namespace {

/// Of the main thread's own time, so that a busy machine is no hang.
constexpr long MostSecondsPerStep = 15;
// Measured from the memory in use when the watch begins.
constexpr long MostGrowthInBytes = 1500L << 20;
constexpr std::size_t StepsShown = 15;

std::deque<std::string> lastSteps;
// Atomic because the watching thread reads it; that thread leaves lastSteps alone.
std::atomic<long> stepCount;

void PrintLastSteps()
{
    for (const std::string& step : lastSteps)
        std::fprintf(stderr, "step: %s\n", step.c_str());
}

/// Goes on as a segmentation fault, which the sanitizer reports with the stack.
void OnAbort(int)
{
    std::raise(SIGSEGV);
}

long SecondsOn(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec;
}

long ResidentBytes()
{
    long size = 0, resident = 0;
    // The second field is the resident size in pages, hence the multiplication by the page size.
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void Watch(const std::stop_token& stop, pthread_t watched)
{
    clockid_t clock{};
    pthread_getcpuclockid(watched, &clock);
    const long mostBytes = ResidentBytes() + MostGrowthInBytes;
    // No real count is -1, so the first pass sets `since`.
    for (long step = -1, since = 0; !stop.stop_requested();
         std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
        if (const long current = stepCount; std::exchange(step, current) != current)
            since = SecondsOn(clock);
        const bool hangs = SecondsOn(clock) - since > MostSecondsPerStep;
        if (hangs || ResidentBytes() > mostBytes) {
            std::fputs(hangs ? "The last step hangs\n" : "Memory runs away\n", stderr);
            // Sent to the watched thread, so the reported stack is the one of the stuck step.
            pthread_kill(watched, SIGSEGV);
            return;
        }
    }
}

} // namespace

// Watches the thread that constructs it, so create it on the thread that runs the steps.
Watchdog::Watchdog() : _thread(Watch, pthread_self())
{
    std::signal(SIGABRT, OnAbort);
}

Watchdog::~Watchdog()
{
    std::signal(SIGABRT, SIG_DFL);
    lastSteps.clear();
}

void Watchdog::BeginStep(std::string description)
{
    // The variable is read once, at the first step.
    if (static const bool echo = std::getenv("KESTRIX_TEST_LOG"); echo)
        std::fprintf(stderr, "step: %s\n", description.c_str());
    ++stepCount;
    lastSteps.push_back(std::move(description));
    if (lastSteps.size() > StepsShown)
        lastSteps.pop_front();
}

} // namespace Testing

// The sanitizers call these before they report.

extern "C" void __asan_on_error()
{
    Testing::PrintLastSteps();
}

extern "C" void __ubsan_on_report()
{
    Testing::PrintLastSteps();
}
