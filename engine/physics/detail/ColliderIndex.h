#pragma once

#include "engine/physics/Collider.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <array>
#include <bit>

namespace Engine::PhysicsDetail {

template <class Visitor>
void ForEachColliderBelow(const Transform& transform, const Visitor& visit)
{
    for (const Ref<Component>& component : transform.Owner().Components()) {
        if (Collider* collider = Engine::Cast<Collider>(component.Get()))
            visit(*collider);
    }
    for (const Transform* child = transform.FirstChild(); child; child = child->NextSibling())
        ForEachColliderBelow(*child, visit);
}

/// What a collider that is on may pair with, which decides the trees that it is filed in.
enum class Filing : std::uint8_t {
    /// No body carries it and its object hears nothing: it meets open colliders, and as a solid choosy triggers too.
    Inert,
    /// A trigger that no body carries, whose object hears triggers but does not meet them, as a pickup's: it meets open
    /// colliders and inert solids, so that a pile of them holds no pair among itself.
    Choosy,
    /// An enabled body carries it, or its object hears triggers and it is solid or the object meets triggers, as a
    /// unit's or a shot's: it meets everything.
    Open,
};

/// The colliders that are on, in three bounding-volume trees for each layer, one for each filing, so that a collider
/// searches only where its partners can be. A tree catches up only when it is searched, so a layer that nothing looks
/// for, such as that of the shots, costs nothing to move.
class ColliderIndex {
public:
    /// A set of trees: bit `filing * Layers::Count + layer`.
    using Trees = unsigned __int128;
    static constexpr int TreeCount = 3 * Layers::Count;

    static Trees Of(Filing filing, unsigned layerMask) { return Trees{layerMask} << (Count(filing) * Layers::Count); }
    static Trees AllOf(unsigned layerMask)
    {
        return Of(Filing::Inert, layerMask) | Of(Filing::Choosy, layerMask) | Of(Filing::Open, layerMask);
    }
    static int LayerOf(int tree) { return tree % Layers::Count; }
    static Filing FilingOf(int tree) { return static_cast<Filing>(tree / Layers::Count); }
    static int TreeOf(const Collider& collider) { return collider._layer + Count(collider._filing) * Layers::Count; }
    static int Lowest(Trees trees)
    {
        const auto low = static_cast<std::uint64_t>(trees);
        return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(trees >> 64));
    }
    /// Of two triggers, at least one must be open to meet the other.
    static bool TriggersMeet(const Collider& a, const Collider& b)
    {
        return a._filing == Filing::Open || b._filing == Filing::Open;
    }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkMoved(Collider& collider);
    /// Files a collider that is on anew if a body on or above it, or its object's hearing, has come or gone.
    void Recheck(Collider& collider);
    /// The same for every collider on and below the body's object.
    void Recheck(const RigidBody& body);
    /// Counts a collider that is on as changed, as when what it may touch has changed.
    void MarkChanged(Collider& collider);
    /// The same for every collider of the layers.
    void MarkChanged(unsigned layerMask);

    const std::vector<Collider*>& Triggers() const { return _triggers; }
    Trees OccupiedTrees() const { return _occupied; }
    /// Those that hold a trigger which no body carries and whose object does not hear stay.
    Trees TreesWithQuietTriggers() const;

    /// Those that moved or were changed or filed since `ForgetChanges`, then those that a body carries or whose object
    /// hears stay, each once. Only they can make or end a trigger pair, or have one to report at every step.
    template <class Visitor>
    void ForEachRestless(Visitor visit) const
    {
        for (Collider* collider : _changed)
            visit(*collider);
        for (Collider* collider : _restless)
            if (collider->_changedSlot < 0)
                visit(*collider);
    }
    static bool IsRestless(const Collider& collider)
    {
        return collider._changedSlot >= 0 || collider._restlessSlot >= 0;
    }
    const std::vector<Collider*>& Changed() const { return _changed; }
    void ForgetChanges();

    // These visit candidates, and the visitor may neither search nor change the scene.

    template <class Visitor>
    void ForEachNear(const Bounds& bounds, unsigned layerMask, Visitor visit)
    {
        ForEachNearIn(bounds, AllOf(layerMask), visit);
    }
    template <class Visitor>
    void ForEachNearIn(const Bounds& bounds, Trees trees, Visitor visit)
    {
        const Vector3 min = bounds.Min(), max = bounds.Max();
        Walk(trees, visit, [&](const btVector3& low, const btVector3& high) {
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
        Walk(AllOf(layerMask), visit, [&](const btVector3& low, const btVector3& high) {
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
    struct Tree {
        btDbvt tree;
        std::vector<Collider*> moved; ///< Those whose leaf is missing or may be out of date.
        int count = 0;
        int solidCount = 0;
        int restlessTriggerCount = 0;
        int insertsSinceBalancing = 0;
    };

    /// Large but finite for 0.
    static Vector3 Reciprocal(Vector3 direction);
    static int Count(Filing filing) { return static_cast<int>(filing); }
    static Filing FilingFor(const Collider& collider);
    static bool Restless(const Collider& collider);
    void SetRestless(Collider& collider, bool restless);
    static void CatchUp(Tree& tree);

    template <class Visitor, class Test>
    void Walk(Trees trees, Visitor& visit, Test reaches)
    {
        for (Trees rest = trees & _occupied; rest != 0; rest &= rest - 1) {
            Tree& tree = _trees[Lowest(rest)];
            if (!tree.moved.empty())
                CatchUp(tree);
            const btDbvtNode** top = _stack.data();
            *top++ = tree.tree.m_root;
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

    std::array<Tree, TreeCount> _trees;
    Trees _occupied = 0;
    std::vector<Collider*> _triggers;
    std::vector<Collider*> _changed, _restless;
    std::vector<const btDbvtNode*> _stack; ///< As long as the largest tree has leaves, which bounds its depth.
};

} // namespace Engine::PhysicsDetail
