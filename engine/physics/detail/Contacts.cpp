#include "engine/physics/detail/Contacts.h"

#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/ColliderIndex.h"

namespace Engine::PhysicsDetail {
namespace {

constexpr std::size_t ExpectedPairs = 4096;
constexpr float ExitRank = -1;

std::uint64_t KeyOf(const Collider& a, const Collider& b)
{
    const auto idA = static_cast<std::uint32_t>(a.InstanceId()), idB = static_cast<std::uint32_t>(b.InstanceId());
    return std::uint64_t{std::min(idA, idB)} << 32 | std::max(idA, idB);
}

bool PartsOfOneThing(const Collider& a, const Collider& b)
{
    const Transform &first = a.GetTransform(), &second = b.GetTransform();
    return (first.IsChildOf(second) || second.IsChildOf(first)) && a.AttachedBody() == b.AttachedBody() &&
           (&first == &second || a.AttachedBody());
}

} // namespace

Contacts::Contacts(ColliderIndex& index) : _index(index)
{
    _pairs.reserve(ExpectedPairs);
    _previousPairs.reserve(ExpectedPairs);
    _notices.reserve(ExpectedPairs);
}

void Contacts::IgnoreLayers(int layerA, int layerB, bool ignore)
{
    for (const auto& [row, column] : {std::pair(layerA, layerB), std::pair(layerB, layerA)})
        _ignoredLayers[row] = (_ignoredLayers[row] & ~(1u << column)) | unsigned{ignore} << column;
}

void Contacts::IgnorePair(Collider& a, Collider& b, bool ignore)
{
    for (const auto& [collider, partner] : {std::pair(&a, &b), std::pair(&b, &a)}) {
        const int partnerId = partner->InstanceId();
        const auto deactivations = collider->Owner().Deactivations();
        std::erase_if(collider->_ignored, [&](const Collider::IgnoredPartner& entry) {
            return entry.id == partnerId || entry.ownDeactivations != deactivations;
        });
    }
    if (!ignore)
        return;
    // One side holds the entry: the trigger, which is the short-lived shot, so that its shooter gathers none.
    Collider& holder = b._isTrigger && !a._isTrigger ? b : a;
    const Collider& partner = &holder == &a ? b : a;
    holder._ignored.push_back({partner.InstanceId(), partner.Owner().Deactivations(), holder.Owner().Deactivations()});
}

bool Contacts::Ignores(const Collider& collider, const Collider& partner)
{
    return std::any_of(collider._ignored.begin(), collider._ignored.end(), [&](const Collider::IgnoredPartner& entry) {
        return entry.id == partner.InstanceId() && entry.deactivations == partner.Owner().Deactivations() &&
               entry.ownDeactivations == collider.Owner().Deactivations();
    });
}

bool Contacts::MayTouch(const Collider& a, const Collider& b) const
{
    return !LayersIgnored(a._layer, b._layer) && !Ignores(a, b) && !Ignores(b, a);
}

/// An inert collider meets only pairing ones. A larger tree of nothing but triggers is left out: it finds the same
/// pairs from its side, in a smaller tree.
ColliderIndex::Trees Contacts::TreesSearchedFrom(int tree) const
{
    const unsigned layers = ~_ignoredLayers[ColliderIndex::LayerOf(tree)];
    ColliderIndex::Trees searched =
        _index.OccupiedTrees() &
        (ColliderIndex::HoldsPairing(tree) ? ColliderIndex::AllOf(layers) : ColliderIndex::Pairing(layers));
    for (ColliderIndex::Trees rest = searched; rest != 0; rest &= rest - 1) {
        const int other = std::countr_zero(rest);
        if (_index.HasOnlyTriggers(other) && _index.ColliderCount(other) > _index.ColliderCount(tree))
            searched &= ~(ColliderIndex::Trees{1} << other);
    }
    return searched;
}

/// Each trigger searches only where its pairs can be, so a pile of inert triggers costs no more than a row.
void Contacts::FindPairs()
{
    std::array<ColliderIndex::Trees, ColliderIndex::TreeCount> searched{};
    for (ColliderIndex::Trees rest = _index.OccupiedTrees(); rest != 0; rest &= rest - 1)
        searched[std::countr_zero(rest)] = TreesSearchedFrom(std::countr_zero(rest));

    for (Collider* trigger : _index.Triggers()) {
        const int tree = ColliderIndex::TreeOf(*trigger);
        if (searched[tree] == 0)
            continue;
        const Shape& shape = trigger->WorldShape();
        _index.ForEachNearIn(shape.bounds, searched[tree], [&](Collider& other) {
            const bool foundByOther = other._isTrigger && other.InstanceId() >= trigger->InstanceId() &&
                                      (searched[ColliderIndex::TreeOf(other)] >> tree & 1);
            if (!foundByOther && Overlap(shape, other.WorldShape()) && MayTouch(*trigger, other) &&
                !PartsOfOneThing(*trigger, other))
                _pairs.push_back({KeyOf(*trigger, other), {trigger, trigger->_disables}, {other, other._disables}});
        });
    }
    std::sort(_pairs.begin(), _pairs.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
}

void Contacts::CollectNotices(Report report)
{
    auto previous = _previousPairs.cbegin();
    const auto exitBefore = [&](std::uint64_t key) {
        for (; previous != _previousPairs.end() && previous->key < key; ++previous)
            _notices.push_back({ExitRank, &*previous, &Component::OnTriggerExit});
    };
    for (const Pair& pair : _pairs) {
        exitBefore(pair.key);
        bool stayed = false;
        if (previous != _previousPairs.end() && previous->key == pair.key)
            stayed = previous++->Stands();
        if (stayed && report == Report::Changes)
            continue;
        const float rank = SqrDistance(pair.other.collider->WorldShape(), pair.trigger.collider->WorldShape().center);
        _notices.push_back({rank, &pair, stayed ? &Component::OnTriggerStay : &Component::OnTriggerEnter});
    }
    exitBefore(std::numeric_limits<std::uint64_t>::max());
    std::sort(_notices.begin(), _notices.end(), [](const Notice& a, const Notice& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.pair->key < b.pair->key;
    });
}

void Contacts::Deliver(const Side& receiver, const Side& partner, const Notice& notice)
{
    const auto& components = receiver.collider->Owner().Components();
    for (std::size_t i = 0; i < components.size() && receiver.Stands(); ++i) {
        if (Component& component = *components[i]; component.IsActiveAndEnabled())
            Guarded([&] { (component.*notice.callback)(*partner.collider); });
    }
}

void Contacts::Update(Report report)
{
    std::swap(_pairs, _previousPairs);
    FindPairs();
    CollectNotices(report);
    for (const Notice& notice : _notices) {
        // Tested once for both sides, so that two shots that end each other both hear of it.
        if (const Pair& pair = *notice.pair; pair.Stands()) {
            Deliver(pair.trigger, pair.other, notice);
            Deliver(pair.other, pair.trigger, notice);
        }
    }
    _notices.clear();
    _previousPairs.clear();
}

} // namespace Engine::PhysicsDetail
