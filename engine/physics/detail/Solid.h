#pragma once

#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <memory>

namespace Engine::PhysicsDetail {

/// The solid colliders of one rigid body, or a single one without a body, as Bullet sees them. The first collider
/// gives the pose, the centre of mass and the layer.
struct Solid {
    struct Part {
        Collider* collider;
        Shape builtFor;
        std::shared_ptr<btCollisionShape> shape;
    };

    Solid(const std::vector<Collider*>& colliders, RigidBody* body);

    Collider& MainCollider() const { return *parts.front().collider; }
    /// False once a collider has changed its size.
    bool Fits() const;
    /// Takes over the colliders' poses, and answers whether they had changed.
    bool Place();
    /// A mass of 0 makes it immovable. The vectors hold 1 for each free axis.
    void SetMobility(float mass, Vector3 freeToMove, Vector3 freeToTurn);
    /// False where a quick test shows that Bullet need not look at the pair.
    bool MayPress(const Solid& other) const;
    /// Moves `transform` as the step has moved the solid.
    void Carry(Transform& transform) const;

    RigidBody* owner;
    bool level = true; ///< It can neither rise, fall nor tilt, as a unit or a wall.
    std::vector<Part> parts;
    std::unique_ptr<btCompoundShape> compound; ///< Only for several parts.
    btRigidBody body{1, nullptr, nullptr};
};

} // namespace Engine::PhysicsDetail
