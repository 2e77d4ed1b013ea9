#include "engine/physics/detail/ColliderIndex.h"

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
    Layer& layer = _layers[collider._layer];
    ++layer.count;
    _occupied |= 1u << collider._layer;
    if (static_cast<int>(_stack.size()) <= layer.count)
        _stack.resize(layer.count * 2);
    layer.moved.reserve(_stack.size());
    if (collider._isTrigger)
        AddOnce(_triggers, collider, &Collider::_triggerSlot);
    else
        ++layer.solidCount;
    MarkMoved(collider);
}

void ColliderIndex::Remove(Collider& collider)
{
    Layer& layer = _layers[collider._layer];
    if (--layer.count == 0)
        _occupied &= ~(1u << collider._layer);
    if (collider._triggerSlot < 0)
        --layer.solidCount;
    RemoveIfListed(_triggers, collider, &Collider::_triggerSlot);
    RemoveIfListed(layer.moved, collider, &Collider::_movedSlot);
    if (collider._leaf)
        layer.tree.remove(std::exchange(collider._leaf, nullptr));
}

void ColliderIndex::MarkMoved(Collider& collider)
{
    AddOnce(_layers[collider._layer].moved, collider, &Collider::_movedSlot);
}

Vector3 ColliderIndex::Reciprocal(Vector3 direction)
{
    constexpr float Least = 1e-20f;
    for (int axis = 0; axis < 3; ++axis)
        direction[axis] = 1 / (std::abs(direction[axis]) < Least ? Least : direction[axis]);
    return direction;
}

void ColliderIndex::CatchUp(Layer& layer)
{
    for (Collider* collider : layer.moved) {
        collider->_movedSlot = -1;
        const Bounds& bounds = collider->WorldShape().bounds;
        if (collider->_leaf && collider->_leaf->volume.Contain(VolumeOf(bounds, 0)))
            continue;
        btDbvtVolume roomy = VolumeOf(bounds, LeafSlack);
        if (collider->_leaf) {
            layer.tree.update(collider->_leaf, roomy);
        } else {
            collider->_leaf = layer.tree.insert(roomy, collider);
            ++layer.insertsSinceBalancing;
        }
    }
    layer.moved.clear();

    // Leaves inserted in rows, as a level or a wave brings them, make a lopsided tree.
    if (layer.insertsSinceBalancing > std::max(FewestLeavesWorthBalancing, layer.count / 2)) {
        layer.tree.optimizeTopDown(FewestLeavesWorthBalancing);
        layer.insertsSinceBalancing = 0;
    }
}

} // namespace Engine::PhysicsDetail
