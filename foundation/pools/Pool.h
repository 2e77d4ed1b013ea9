#pragma once

#include "foundation/pools/ObjectPoolManager.h"

#include <optional>

/// The instances of one template. Parked ones are reused oldest first; taking and returning take constant time.
class ObjectPoolManager::Pool : public Engine::Object {
public:
    static void Describe(Engine::Type<Pool>& type);

    Pool(Ref<SceneObject> original, Ref<Transform> parking);

    /// Null after Clear.
    const Ref<SceneObject>& Template() const { return _template; }
    Ref<SceneObject> Spawn(Vector3 pos, Quaternion rot);
    /// False when the object is live and not of this pool.
    bool Unspawn(const Ref<SceneObject>& obj);
    /// Tops the pool up to `count`; a count above `cap` does nothing at all.
    void MatchObjectCount(int count);
    /// Parked and handed out.
    int GetTotalObjectCount();
    void Clear();
    /// Hand-outs are numbered across all pools, before the instance's own callbacks run.
    static std::uint64_t LatestHandOut() { return _handOuts; }
    /// The number of the instance's last one; 0 before the first time, and for a stranger.
    std::uint64_t HandOutOf(const Ref<SceneObject>& obj) const;
    /// For one of its instances, whether it is out under a hand-out no later than `handOut`; nothing for a stranger.
    std::optional<bool> IsOutUnder(const Ref<SceneObject>& obj, std::uint64_t handOut) const;

    int cap = 1000;

private:
    struct Instance {
        std::uint64_t handOut = 0;
        bool isOut = false;
    };

    void Park(Ref<SceneObject> obj);
    Ref<SceneObject> TakeParked();
    void ForgetDestroyed();

    Ref<SceneObject> _template;
    Ref<Transform> _parking;
    std::unordered_map<Ref<SceneObject>, Instance> _instances;
    std::vector<Ref<SceneObject>> _inactiveList; ///< A queue from `_firstInactive` on.
    std::size_t _firstInactive = 0;
    std::size_t _nextSweep = 0; ///< The instance count at which destroyed ones are next looked for.
    static inline std::uint64_t _handOuts = 0;
};
