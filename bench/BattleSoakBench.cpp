// A hundred battles of the sample in a row.

#include "bench/Bench.h"
#include "engine/scene/Frame.h"
#include "foundation/utilities/ScopeExit.h"
#include "tests/support/Sample.h"

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int Battles = 100;
constexpr int EarlyBattles = 10;

struct Growth {
    double memory;
    int leftovers;
};

double ResidentPages()
{
    double all = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> all >> resident;
    return resident;
}

Growth Soak()
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrix-soak-" + std::to_string(getpid()));
    const ScopeExit cleanUp([&] {
        Engine::Frame::ShutDown();
        std::filesystem::remove_all(folder);
    });
    Testing::SampleSoak sample(folder);
    // Growth could hide in the pages that publishing and the earlier figures have freed.
    malloc_trim(0);

    sample.PlayBattles(1);
    const auto warm = sample.Count();
    sample.PlayBattles(EarlyBattles - 1);
    const double earlyPages = ResidentPages();
    sample.PlayBattles(Battles - EarlyBattles);
    const auto last = sample.Count();
    return {ResidentPages() / earlyPages, std::abs(last.objects - warm.objects) +
                                              std::abs(last.bundles - warm.bundles) +
                                              std::abs(last.luaReferences - warm.luaReferences)};
}

/// By how many the objects, bundles and Lua references after the last battle differ from those after the first; and
/// resident memory after the last battle, against that after the tenth.
const Bench::Figures growth({"battle-leftovers", "battle-memory"}, [] {
    const Growth growth = Soak();
    return std::vector{static_cast<double>(growth.leftovers), growth.memory};
});

} // namespace
