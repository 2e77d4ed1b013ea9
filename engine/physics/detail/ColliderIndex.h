#pragma once

#include "engine/physics/Collider.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <array>
#include <bit>

namespace Engine::PhysicsDetail {

/// The colliders that are on, in a bounding-volume tree for each layer. A tree catches up only when it is searched, so
/// a layer that nothing looks for, such as that of the shots, costs nothing to move.
class ColliderIndex {
public:
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkMoved(Collider& collider);

    const std::vector<Collider*>& Triggers() const { return _triggers; }
    unsigned OccupiedLayers() const { return _occupied; }
    int ColliderCount(int layer) const { return _layers[layer].count; }
    bool HasOnlyTriggers(int layer) const { return _layers[layer].solidCount == 0; }

    // Both visit candidates, and the visitor may neither search nor change the scene.

    template <class Visitor>
    void ForEachNear(const Bounds& bounds, unsigned layerMask, Visitor visit)
    {
        const Vector3 min = bounds.Min(), max = bounds.Max();
        Walk(layerMask, visit, [&](const btVector3& low, const btVector3& high) {
            return (low.x() <= max.x) & (high.x() >= min.x) & (low.z() <= max.z) & (high.z() >= min.z) &
                   (low.y() <= max.y) & (high.y() >= min.y);
        });
    }
    /// The visitor may shorten the sweep.
    template <class Visitor>
    void ForEachAlong(const Sweep& sweep, unsigned layerMask, Visitor visit)
    {
        const Vector3 inverse = Reciprocal(sweep.ray.direction);
        const Vector3 ahead = sweep.ray.origin + Vector3::One * sweep.radius;
        const Vector3 behind = sweep.ray.origin - Vector3::One * sweep.radius;
        Walk(layerMask, visit, [&](const btVector3& low, const btVector3& high) {
            float enter = 0, leave = sweep.length;
            const auto clip = [&](float toLow, float toHigh) {
                enter = std::max(enter, std::min(toLow, toHigh));
                leave = std::min(leave, std::max(toLow, toHigh));
            };
            clip((low.x() - ahead.x) * inverse.x, (high.x() - behind.x) * inverse.x);
            clip((low.y() - ahead.y) * inverse.y, (high.y() - behind.y) * inverse.y);
            clip((low.z() - ahead.z) * inverse.z, (high.z() - behind.z) * inverse.z);
            return enter <= leave;
        });
    }

private:
    struct Layer {
        btDbvt tree;
        std::vector<Collider*> moved; ///< Those whose leaf is missing or may be out of date.
        int count = 0;
        int solidCount = 0;
        int insertsSinceBalancing = 0;
    };

    /// Large but finite for 0.
    static Vector3 Reciprocal(Vector3 direction);
    static void CatchUp(Layer& layer);

    template <class Visitor, class Test>
    void Walk(unsigned layerMask, Visitor& visit, Test reaches)
    {
        for (unsigned rest = layerMask & _occupied; rest != 0; rest &= rest - 1) {
            Layer& layer = _layers[std::countr_zero(rest)];
            if (!layer.moved.empty())
                CatchUp(layer);
            const btDbvtNode** top = _stack.data();
            *top++ = layer.tree.m_root;
            while (top != _stack.data()) {
                const btDbvtNode* node = *--top;
                if (!reaches(node->volume.Mins(), node->volume.Maxs()))
                    continue;
                if (node->isleaf()) {
                    visit(*static_cast<Collider*>(node->data));
                } else {
                    *top++ = node->childs[0];
                    *top++ = node->childs[1];
                }
            }
        }
    }

    std::array<Layer, Layers::Count> _layers;
    unsigned _occupied = 0;
    std::vector<Collider*> _triggers;
    std::vector<const btDbvtNode*> _stack; ///< As long as the largest tree has leaves, which bounds its depth.
};

} // namespace Engine::PhysicsDetail
