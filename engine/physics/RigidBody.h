#pragma once

#include "engine/core/types/Type.h"
#include "engine/physics/detail/Shape.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

/// World axes along or about which the simulation may not move a body.
enum class Constraints {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezePosition = 7,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezeRotation = 56,
    FreezeAll = 63,
};
ENGINE_FLAGS(Constraints);

/// Lets gravity, impulses and other solids move its object, with the solid colliders on and below it as its shape.
/// Writing the transform moves it too; the next step pushes it out of whatever it then overlaps.
class RigidBody : public Component {
public:
    static void Describe(Type<RigidBody>& type);

    /// A kinematic body is moved by its transform only, and still pushes others.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    Constraints GetConstraints() const { return _constraints; }
    void SetConstraints(Constraints constraints);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    float Mass() const { return _mass; }
    void SetMass(float mass);

    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 velocity);
    /// Radians a second.
    Vector3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vector3 velocity);
    /// Nothing on a kinematic body.
    void AddImpulse(Vector3 impulse);
    /// Away from `center`, falling linearly to nothing at `radius`; a radius of 0 reaches everywhere in full.
    void AddExplosionImpulse(float impulse, Vector3 center, float radius);

    float drag = 0; ///< The share of its velocity that it loses in a second.
    float angularDrag = 0.05f;

private:
    friend class Collider;
    friend class PhysicsDetail::Solids;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Files the colliders on and below its object anew, as what carries them has changed.
    void RefileColliders();
    void OnMobilityChanged();
    /// Active, not kinematic and free on some axis.
    bool IsSimulated() const;
    /// 1 for each free axis of the three that begin at `first`, else 0. A kinematic body has none.
    Vector3 FreeAxes(Constraints first) const;
    void ApplyGravityAndDrag(float seconds);

    float _mass = 1;
    bool _useGravity = true;
    bool _isKinematic = false;
    Constraints _constraints = Constraints::None;
    Vector3 _velocity;
    Vector3 _angularVelocity;

    bool _leaving = false; ///< It is being destroyed, and carries nothing any more.
    int _slot = -1;        ///< Among the simulated bodies.
    PhysicsDetail::Solid* _solid = nullptr;
};

} // namespace Engine
