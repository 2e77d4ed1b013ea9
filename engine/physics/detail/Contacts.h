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
    void IgnorePair(Collider& a, Collider& b, bool ignore);
    bool MayTouch(const Collider& a, const Collider& b) const;

    /// Sends the exits, then the enters and stays, nearest first.
    void Update(Report report);
    /// Gives the collider's pairs that lie still back to the next update, which tests them anew. For one that leaves.
    void Wake(Collider& collider);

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
    /// A pair whose sides have both lain still and deaf to stay since it was last tested: nothing can end it or be
    /// reported of it until one of them moves, changes or leaves. It is in a list of each side, 0 the trigger's.
    struct StillPair {
        Pair pair;
        std::array<int, 2> next, previous;

        int SideOf(const Collider& collider) const { return pair.trigger.collider.Get() == &collider ? 0 : 1; }
    };
    struct Notice {
        float rank;
        const Pair* pair;
        void (Component::*callback)(Collider&);
    };

    static bool Ignores(const Collider& collider, const Collider& partner);
    static void Deliver(const Side& receiver, const Side& partner, const Notice& notice);
    ColliderIndex::Trees TreesSearchedFrom(int tree, bool byTrigger) const;
    static bool LiesStill(const Pair& pair);
    void SetAside(Pair& pair);
    void Consider(Collider& trigger, Collider& other);
    void Unlink(int node);
    void TakeBackStillPairs();
    void FindPairs();
    void CollectNotices(Report report);
    void GiveBackSpareRoom();

    ColliderIndex& _index;
    std::array<unsigned, Layers::Count> _ignoredLayers{};
    std::vector<Pair> _pairs, _previousPairs; ///< By key.
    std::vector<Pair> _woken;
    std::vector<StillPair> _still;
    std::vector<int> _freeStill;
    std::vector<Notice> _notices;
};

} // namespace Engine::PhysicsDetail
