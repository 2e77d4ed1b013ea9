#include "engine/physics/detail/Contacts.h"

#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/ColliderIndex.h"

#include <iterator>

namespace Engine::PhysicsDetail {
namespace {

constexpr std::size_t ExpectedPairs = 4096;
/// A list that holds less than this share of its room gives the rest back, down to `ExpectedPairs`.
constexpr std::size_t SpareShare = 8;
constexpr float ExitRank = -1;

std::uint64_t KeyOf(const Collider& a, const Collider& b)
{
    const auto idA = static_cast<std::uint32_t>(a.InstanceId()), idB = static_cast<std::uint32_t>(b.InstanceId());
    return std::uint64_t{std::min(idA, idB)} << 32 | std::max(idA, idB);
}

/// Gives back the room beyond what `needed` items call for, once that is only a small share of it, as after a crowd has
/// gone or its scene unloaded. A step that goes on as before allocates nothing.
template <class Item>
void GiveBackSpare(std::vector<Item>& list, std::size_t needed)
{
    if (list.capacity() <= ExpectedPairs || needed * SpareShare >= list.capacity())
        return;
    std::vector<Item> smaller;
    smaller.reserve(std::max(ExpectedPairs, needed * 2));
    std::move(list.begin(), list.end(), std::back_inserter(smaller));
    list.swap(smaller);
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
    _woken.reserve(ExpectedPairs);
    _notices.reserve(ExpectedPairs);
}

void Contacts::IgnoreLayers(int layerA, int layerB, bool ignore)
{
    if (LayersIgnored(layerA, layerB) == ignore)
        return;
    for (const auto& [row, column] : {std::pair(layerA, layerB), std::pair(layerB, layerA)})
        _ignoredLayers[row] = (_ignoredLayers[row] & ~(1u << column)) | unsigned{ignore} << column;
    // Every pair across the two layers has a side in the first.
    _index.MarkChanged(1u << layerA);
}

void Contacts::IgnorePair(Collider& a, Collider& b, bool ignore)
{
    for (const auto& [collider, partner] : {std::pair(&a, &b), std::pair(&b, &a)}) {
        const int partnerId = partner->InstanceId();
        const auto deactivations = collider->Owner().Deactivations();
        std::erase_if(collider->_ignored, [&](const Collider::IgnoredPartner& entry) {
            return entry.id == partnerId || entry.ownDeactivations != deactivations;
        });
        if (collider->_joined)
            _index.MarkChanged(*collider);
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

/// Where the partners of a collider of that tree can be. A choosy trigger passes over the inert triggers that it finds.
ColliderIndex::Trees Contacts::TreesSearchedFrom(int tree, bool byTrigger) const
{
    using enum Filing;
    const unsigned layers = ~_ignoredLayers[ColliderIndex::LayerOf(tree)];
    ColliderIndex::Trees trees = ColliderIndex::Of(Open, layers);
    if (const Filing filing = ColliderIndex::FilingOf(tree); filing == Open)
        trees = ColliderIndex::AllOf(layers);
    else if (filing == Choosy)
        trees |= ColliderIndex::Of(Inert, layers);
    else if (!byTrigger)
        trees |= ColliderIndex::Of(Choosy, layers);
    return _index.OccupiedTrees() & trees;
}

bool Contacts::LiesStill(const Pair& pair)
{
    const Collider &trigger = *pair.trigger.collider, &other = *pair.other.collider;
    return pair.Stands() && trigger._joined && other._joined && !ColliderIndex::IsRestless(trigger) &&
           !ColliderIndex::IsRestless(other);
}

void Contacts::SetAside(Pair& pair)
{
    int node = static_cast<int>(_still.size());
    if (_freeStill.empty()) {
        _still.emplace_back();
    } else {
        node = _freeStill.back();
        _freeStill.pop_back();
    }
    StillPair& entry = _still[node];
    entry.pair = std::move(pair);
    for (int side = 0; side < 2; ++side) {
        Collider& collider = side == 0 ? *entry.pair.trigger.collider : *entry.pair.other.collider;
        entry.previous[side] = -1;
        entry.next[side] = collider._stillPairs;
        if (collider._stillPairs >= 0) {
            StillPair& first = _still[collider._stillPairs];
            first.previous[first.SideOf(collider)] = node;
        }
        collider._stillPairs = node;
    }
}

void Contacts::Unlink(int node)
{
    const StillPair& entry = _still[node];
    for (int side = 0; side < 2; ++side) {
        Collider& collider = side == 0 ? *entry.pair.trigger.collider : *entry.pair.other.collider;
        const int previous = entry.previous[side], next = entry.next[side];
        if (previous >= 0)
            _still[previous].next[_still[previous].SideOf(collider)] = next;
        else
            collider._stillPairs = next;
        if (next >= 0)
            _still[next].previous[_still[next].SideOf(collider)] = previous;
    }
}

void Contacts::Wake(Collider& collider)
{
    while (collider._stillPairs >= 0) {
        const int node = collider._stillPairs;
        Unlink(node);
        _woken.push_back(std::move(_still[node].pair));
        _freeStill.push_back(node);
    }
}

/// Sets aside the last step's pairs that have lain still since, unreported, and gives back those of the colliders that
/// have moved or changed meanwhile, to be compared as if they had been found in the last step.
void Contacts::TakeBackStillPairs()
{
    for (Collider* collider : _index.Changed())
        Wake(*collider);
    auto kept = _previousPairs.begin();
    for (auto pair = _previousPairs.begin(); pair != _previousPairs.end(); ++pair) {
        if (LiesStill(*pair)) {
            SetAside(*pair);
        } else {
            if (kept != pair)
                *kept = std::move(*pair);
            ++kept;
        }
    }
    _previousPairs.erase(kept, _previousPairs.end());
    if (_woken.empty())
        return;
    std::move(_woken.begin(), _woken.end(), std::back_inserter(_previousPairs));
    _woken.clear();
    std::sort(_previousPairs.begin(), _previousPairs.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
}

void Contacts::Consider(Collider& trigger, Collider& other)
{
    if (Overlap(trigger.WorldShape(), other.WorldShape()) && MayTouch(trigger, other) &&
        !PartsOfOneThing(trigger, other))
        _pairs.push_back({KeyOf(trigger, other), {&trigger, trigger._disables}, {&other, other._disables}});
}

/// Only what moved, changed, has a body or hears stay looks for its pairs, so a pile that lies still costs nothing. A
/// trigger looks wherever its pairs can be; a solid looks only for the triggers that lie still, which do not look for
/// it. Of two triggers, the later made is the trigger side of their pair, and it finds the pair if it looks at all.
void Contacts::FindPairs()
{
    std::array<ColliderIndex::Trees, ColliderIndex::TreeCount> byTriggers{}, bySolids{};
    for (ColliderIndex::Trees rest = _index.OccupiedTrees(); rest != 0; rest &= rest - 1) {
        const int tree = ColliderIndex::Lowest(rest);
        byTriggers[tree] = TreesSearchedFrom(tree, true);
        bySolids[tree] = TreesSearchedFrom(tree, false);
    }
    const ColliderIndex::Trees quiet = _index.TreesWithQuietTriggers();

    _index.ForEachRestless([&](Collider& collider) {
        const int tree = ColliderIndex::TreeOf(collider);
        if (!collider._isTrigger) {
            if (const ColliderIndex::Trees trees = bySolids[tree] & quiet; trees != 0) {
                _index.ForEachNearIn(collider.WorldShape().bounds, trees, [&](Collider& other) {
                    if (other._isTrigger && !ColliderIndex::IsRestless(other))
                        Consider(other, collider);
                });
            }
            return;
        }
        if (byTriggers[tree] == 0)
            return;
        _index.ForEachNearIn(collider.WorldShape().bounds, byTriggers[tree], [&](Collider& other) {
            if (&other == &collider)
                return;
            if (!other._isTrigger)
                return Consider(collider, other);
            if (!ColliderIndex::TriggersMeet(collider, other))
                return;
            const bool later = other.InstanceId() > collider.InstanceId();
            if (!later)
                Consider(collider, other);
            else if (!ColliderIndex::IsRestless(other))
                Consider(other, collider);
        });
    });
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
    TakeBackStillPairs();
    FindPairs();
    _index.ForgetChanges();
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
    GiveBackSpareRoom();
}

void Contacts::GiveBackSpareRoom()
{
    // Still pairs are known by their place, so their store shrinks only once all of them have been woken, and then
    // wholly: most scenes set none aside.
    if (_freeStill.size() == _still.size() && _still.capacity() > ExpectedPairs) {
        std::vector<StillPair>().swap(_still);
        std::vector<int>().swap(_freeStill);
    }
    // The others are empty between steps, and the next step needs about as much room in them as the pairs take.
    const std::size_t pairs = _pairs.size();
    GiveBackSpare(_pairs, pairs);
    GiveBackSpare(_previousPairs, pairs);
    GiveBackSpare(_woken, pairs);
    GiveBackSpare(_notices, pairs);
}

} // namespace Engine::PhysicsDetail
