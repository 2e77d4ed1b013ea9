#pragma once

#include "battle/core/hub/Kex.h"
#include "engine/physics/Physics.h"

#include <array>

namespace Kestrix {

/// What a query sees when it names no layers. Shots, pickups and triggers would only crowd out the units.
inline constexpr int DefaultQueryMask =
    ~(Engine::Layers::Mask(Kex::GetLayerShootObject()) | Engine::Layers::Mask(Kex::GetLayerCollectible()) |
      Engine::Layers::Mask(Kex::GetLayerTrigger()));

/// The colliders in a sphere, nearest first. Each query has its own room on the stack, because walking the results
/// runs scripts and deaths that make further queries.
class NearbyColliders {
public:
    static constexpr int Limit = 100;

    NearbyColliders(Vector3 center, float radius, int layerMask = DefaultQueryMask)
        : _count(Engine::Physics::OverlapSphere(center, radius, _found, layerMask))
    {}

    bool IsEmpty() const { return _count == 0; }
    const Ref<Engine::Collider>* begin() const { return _found.data(); }
    const Ref<Engine::Collider>* end() const { return _found.data() + _count; }

private:
    std::array<Ref<Engine::Collider>, Limit> _found;
    int _count;
};

} // namespace Kestrix
