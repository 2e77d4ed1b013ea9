#pragma once

#include "engine/physics/Collider.h"

#include <memory>

namespace Engine::PhysicsDetail {

/// Moves the rigid bodies. Only solid colliders go into Bullet's world, each from the first step that needs it.
class Solids {
public:
    explicit Solids(const Contacts& contacts);
    ~Solids();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Its solid is made anew at the next step.
    void Regroup(Collider& collider);
    /// For a body that has been enabled or disabled: regroups the colliders on and below its object.
    void Regroup(RigidBody& body);
    /// Lists the body or drops it, by whether it is simulated now.
    void Relist(RigidBody& body);

    void Step(float seconds);

private:
    class Dynamics;

    void Build(Collider& collider);
    void Prepare(Solid& solid);
    static void MoveFreely(RigidBody& body, float seconds);

    std::unique_ptr<Dynamics> _dynamics;
    std::vector<Collider*> _colliders;
    std::vector<RigidBody*> _bodies;
};

} // namespace Engine::PhysicsDetail
