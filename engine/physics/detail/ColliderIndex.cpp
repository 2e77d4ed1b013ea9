#include "engine/physics/detail/ColliderIndex.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/Slots.h"

namespace Engine::PhysicsDetail {
namespace {

/// The room that a leaf leaves its collider to move in, in metres.
constexpr float LeafSlack = 0.2f;
constexpr int FewestLeavesWorthBalancing = 16;

btDbvtVolume VolumeOf(const Bounds& bounds, float slack)
{
    return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents + Vector3::One * slack));
}

} // namespace

void ColliderIndex::Add(Collider& collider)
{
    collider._layer = collider.Owner().Layer();
    collider._filing = FilingFor(collider);
    const int index = TreeOf(collider);
    Tree& tree = _trees[index];
    ++tree.count;
    _occupied |= Trees{1} << index;
    if (static_cast<int>(_stack.size()) <= tree.count)
        _stack.resize(tree.count * 2);
    tree.moved.reserve(_stack.size());
    if (collider._isTrigger)
        AddOnce(_triggers, collider, &Collider::_triggerSlot);
    else
        ++tree.solidCount;
    SetRestless(collider, Restless(collider));
    MarkMoved(collider);
}

void ColliderIndex::Remove(Collider& collider)
{
    const int index = TreeOf(collider);
    Tree& tree = _trees[index];
    if (--tree.count == 0)
        _occupied &= ~(Trees{1} << index);
    if (collider._triggerSlot < 0)
        --tree.solidCount;
    SetRestless(collider, false); // While it is still filed as a trigger or a solid.
    RemoveIfListed(_triggers, collider, &Collider::_triggerSlot);
    RemoveIfListed(tree.moved, collider, &Collider::_movedSlot);
    RemoveIfListed(_changed, collider, &Collider::_changedSlot);
    if (collider._leaf)
        tree.tree.remove(std::exchange(collider._leaf, nullptr));
}

void ColliderIndex::MarkMoved(Collider& collider)
{
    AddOnce(_trees[TreeOf(collider)].moved, collider, &Collider::_movedSlot);
    MarkChanged(collider);
}

void ColliderIndex::MarkChanged(Collider& collider)
{
    AddOnce(_changed, collider, &Collider::_changedSlot);
}

void ColliderIndex::MarkChanged(unsigned layerMask)
{
    const auto mark = [this](Collider& collider) { MarkChanged(collider); };
    Walk(AllOf(layerMask), mark, [](const btVector3&, const btVector3&) { return true; });
}

void ColliderIndex::ForgetChanges()
{
    for (Collider* collider : _changed)
        collider->_changedSlot = -1;
    _changed.clear();
}

ColliderIndex::Trees ColliderIndex::TreesWithQuietTriggers() const
{
    Trees trees = 0;
    for (Trees rest = _occupied; rest != 0; rest &= rest - 1)
        if (const Tree& tree = _trees[Lowest(rest)]; tree.count > tree.solidCount + tree.restlessTriggerCount)
            trees |= rest & -rest;
    return trees;
}

void ColliderIndex::SetRestless(Collider& collider, bool restless)
{
    if ((collider._restlessSlot >= 0) == restless)
        return;
    if (restless)
        AddOnce(_restless, collider, &Collider::_restlessSlot);
    else
        RemoveIfListed(_restless, collider, &Collider::_restlessSlot);
    // By its filing: `SetIsTrigger` has already changed `_isTrigger` when it files the collider anew.
    if (collider._triggerSlot >= 0)
        _trees[TreeOf(collider)].restlessTriggerCount += restless ? 1 : -1;
}

/// Its parent, body or hearing may have changed what it meets, so it counts as changed even where it stays filed.
void ColliderIndex::Recheck(Collider& collider)
{
    if (!collider._joined)
        return;
    if (FilingFor(collider) != collider._filing) {
        Remove(collider);
        Add(collider);
        return;
    }
    SetRestless(collider, Restless(collider));
    MarkChanged(collider);
}

void ColliderIndex::Recheck(const RigidBody& body)
{
    ForEachColliderBelow(body.GetTransform(), [this](Collider& collider) { Recheck(collider); });
}

Filing ColliderIndex::FilingFor(const Collider& collider)
{
    const SceneObject& owner = collider.Owner();
    if (owner.HearsTriggers() && (!collider._isTrigger || owner.MeetsTriggers()))
        return Filing::Open;
    if (const Ref<RigidBody> body = collider.AttachedBody(); body && body->IsActiveAndEnabled())
        return Filing::Open;
    return owner.HearsTriggers() ? Filing::Choosy : Filing::Inert;
}

bool ColliderIndex::Restless(const Collider& collider)
{
    if (collider.Owner().HearsTriggerStay())
        return true;
    const Ref<RigidBody> body = collider.AttachedBody();
    return body && body->IsActiveAndEnabled();
}

Vector3 ColliderIndex::Reciprocal(Vector3 direction)
{
    constexpr float Least = 1e-20f;
    for (int axis = 0; axis < 3; ++axis)
        direction[axis] = 1 / (std::abs(direction[axis]) < Least ? Least : direction[axis]);
    return direction;
}

void ColliderIndex::CatchUp(Tree& tree)
{
    // Leaves placed one by one on one another, as those of a pile of pickups flying together, make a chain as deep as
    // they are many. When much of the tree moves, its leaves are given their volumes where they are, and it is built
    // anew from them.
    const bool rebuild = static_cast<int>(tree.moved.size()) > std::max(FewestLeavesWorthBalancing, tree.count / 4);
    for (Collider* collider : tree.moved) {
        collider->_movedSlot = -1;
        const Bounds& bounds = collider->WorldShape().bounds;
        if (collider->_leaf && collider->_leaf->volume.Contain(VolumeOf(bounds, 0)))
            continue;
        btDbvtVolume roomy = VolumeOf(bounds, LeafSlack);
        if (!collider->_leaf) {
            collider->_leaf = tree.tree.insert(roomy, collider);
            ++tree.insertsSinceBalancing;
        } else if (rebuild) {
            collider->_leaf->volume = roomy;
        } else {
            tree.tree.update(collider->_leaf, roomy);
        }
    }
    tree.moved.clear();

    // Leaves inserted in rows, as a level or a wave brings them, make a lopsided tree too.
    if (rebuild || tree.insertsSinceBalancing > std::max(FewestLeavesWorthBalancing, tree.count / 2)) {
        tree.tree.optimizeTopDown(FewestLeavesWorthBalancing);
        tree.insertsSinceBalancing = 0;
    }
}

} // namespace Engine::PhysicsDetail
