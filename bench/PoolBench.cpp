/*
 * Tells whether returning and taking a pooled object gets slower as more are handed out: the
 * figure is the time of one such turn with 1,000 out over that with 10.
 */
#include "bench/Bench.h"
#include "engine/Engine.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace {

/// Returns the instance that has been out longest and takes another, as shots do.
double SecondsPerTurn(int handedOut)
{
    const Ref<Engine::SceneObject> shot = Engine::SceneObject::CreateTemplate("Shot");
    ObjectPoolManager::ClearAll();
    std::vector<Ref<Engine::SceneObject>> out;
    for (int i = 0; i < handedOut; ++i)
        out.push_back(ObjectPoolManager::Spawn(shot));
    std::size_t oldest = 0;
    return Bench::SecondsPerCall(100000, [&] {
        ObjectPoolManager::Unspawn(out[oldest]);
        out[oldest] = ObjectPoolManager::Spawn(shot);
        // Goes round `out` as a ring: with 10 handed out, index 9 is followed by 0.
        oldest = (oldest + 1) % out.size();
    });
}

const Bench::Figure poolTurn("pool-turn", [] {
    const double withFew = SecondsPerTurn(10);
    return SecondsPerTurn(1000) / withFew;
});

} // namespace
