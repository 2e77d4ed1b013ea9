#pragma once

#include "engine/physics/detail/ColliderIndex.h"

#include <array>

namespace Engine::PhysicsDetail {

/// Decides which colliders may touch, and reports the overlaps of triggers.
class Contacts {
public:
    enum class Report { Changes, Everything };

    explicit Contacts(ColliderIndex& index);

    void IgnoreLayers(int layerA, int layerB, bool ignore);
    bool LayersIgnored(int layerA, int layerB) const { return _ignoredLayers[layerA] >> layerB & 1; }
    static void IgnorePair(Collider& a, Collider& b, bool ignore);
    bool MayTouch(const Collider& a, const Collider& b) const;

    /// Sends the exits, then the enters and stays, nearest first.
    void Update(Report report);

private:
    struct Side {
        Ref<Collider> collider;
        unsigned disables;

        /// It has been on all the time since the overlap was found.
        bool Stands() const { return collider->_disables == disables; }
    };
    struct Pair {
        std::uint64_t key; ///< Both ids, the lower first.
        Side trigger, other;

        bool Stands() const { return trigger.Stands() && other.Stands(); }
    };
    struct Notice {
        float rank;
        const Pair* pair;
        void (Component::*callback)(Collider&);
    };

    static bool Ignores(const Collider& collider, const Collider& partner);
    static void Deliver(const Side& receiver, const Side& partner, const Notice& notice);
    ColliderIndex::Trees TreesSearchedFrom(int tree) const;
    void FindPairs();
    void CollectNotices(Report report);

    ColliderIndex& _index;
    std::array<unsigned, Layers::Count> _ignoredLayers{};
    std::vector<Pair> _pairs, _previousPairs; ///< By key.
    std::vector<Notice> _notices;
};

} // namespace Engine::PhysicsDetail
