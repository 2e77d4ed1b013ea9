#include "bench/Bench.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Frame.h"

#include <chrono>
#include <cstdio>
#include <map>

namespace Bench {
namespace {

constexpr int Batches = 7;

std::map<std::string, double (*)()>& Figures()
{
    static std::map<std::string, double (*)()> figures;
    return figures;
}

} // namespace

Figure::Figure(const char* name, double (*measure)())
{
    Figures()[name] = measure;
}

double SecondsPerCall(int calls, const std::function<void()>& work)
{
    std::chrono::duration<double> best = std::chrono::hours(1);
    for (int batch = 0; batch < Batches; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int call = 0; call < calls; ++call)
            work();
        best = std::min<std::chrono::duration<double>>(best, std::chrono::steady_clock::now() - start);
    }
    return best.count() / calls;
}

} // namespace Bench

/// Prints the named figures, or all of them.
int main(int count, char** arguments)
{
    using namespace Engine;
    const std::vector<std::string> wanted(arguments + 1, arguments + count);
    int failures = 0;
    Log::SetEcho(false);
    for (const auto& [name, measure] : Bench::Figures()) {
        if (!wanted.empty() && std::ranges::count(wanted, name) == 0)
            continue;
        Time::SetFixedFrameTime(1.0f / 60);
        Random::Seed(1);
        // A figure means nothing if the work behind it failed.
        Log::MessageReceived().Add([&](const std::string& message, const std::string&, LogKind kind) {
            if ((kind == LogKind::Exception || kind == LogKind::Error) && failures++ < 10)
                std::fprintf(stderr, "%s\n", message.c_str());
        });
        Guarded([&name = name, measure = measure] { std::printf("%s %.2f\n", name.c_str(), measure()); });
        std::fflush(stdout);
        Frame::ShutDown();
    }
    return failures > 0;
}
