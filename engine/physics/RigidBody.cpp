/*
 * Holds a body's velocities, mass and constraints, and tells the physics world when a change
 * affects what it simulates. Impulses, gravity and drag go through the two velocity setters, which
 * ignore non-finite input, cap the speed and clear the axes that are not free. Enabling, disabling
 * and destroying also refile the colliders, since what carries them may have changed.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/Physics.h"
#include "engine/physics/detail/World.h"

namespace Engine {
namespace {

constexpr float LeastMass = 1e-4f;
constexpr float GreatestMass = 1e9f;
constexpr float GreatestSpeed = 1000;

Vector3 Limited(Vector3 velocity, Vector3 freeAxes)
{
    // The cap applies to each axis, so a diagonal velocity may be longer than 1000.
    return Vector3::Scale(PhysicsDetail::ClampToBox(velocity, Vector3::One * GreatestSpeed), freeAxes);
}

} // namespace

using PhysicsDetail::World;

ENGINE_ENUM(Constraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezePosition, FreezeRotationX,
            FreezeRotationY, FreezeRotationZ, FreezeRotation, FreezeAll);
ENGINE_TYPE(RigidBody, Component);

void RigidBody::Describe(Type<RigidBody>& type)
{
    type.Order(EngineOrder)
        .Property("isKinematic", &RigidBody::IsKinematic, &RigidBody::SetIsKinematic, ScriptAndTemplate)
        .Property("constraints", &RigidBody::GetConstraints, &RigidBody::SetConstraints, ScriptAndTemplate)
        .Property("mass", &RigidBody::Mass, &RigidBody::SetMass, ScriptAndTemplate)
        .Field("useGravity", &RigidBody::_useGravity)
        .Field("drag", &RigidBody::drag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Property("velocity", &RigidBody::Velocity, &RigidBody::SetVelocity)
        .Property("angularVelocity", &RigidBody::AngularVelocity, &RigidBody::SetAngularVelocity)
        .Method("AddImpulse", &RigidBody::AddImpulse)
        .Method("AddExplosionImpulse", &RigidBody::AddExplosionImpulse);
}

void RigidBody::SetIsKinematic(bool isKinematic)
{
    _isKinematic = isKinematic;
    OnMobilityChanged();
}

void RigidBody::SetConstraints(Constraints constraints)
{
    // Drops bits outside the six flags.
    _constraints = constraints & Constraints::FreezeAll;
    OnMobilityChanged();
}

void RigidBody::SetMass(float mass)
{
    // The lower limit keeps AddImpulse from dividing by zero. Infinity becomes the greatest mass,
    // and NaN leaves the old one.
    if (!std::isnan(mass))
        _mass = Math::Clamp(mass, LeastMass, GreatestMass);
}

void RigidBody::SetVelocity(Vector3 velocity)
{
    if (velocity.IsFinite())
        _velocity = Limited(velocity, FreeAxes(Constraints::FreezePositionX));
}

void RigidBody::SetAngularVelocity(Vector3 velocity)
{
    if (velocity.IsFinite())
        _angularVelocity = Limited(velocity, FreeAxes(Constraints::FreezeRotationX));
}

void RigidBody::AddImpulse(Vector3 impulse)
{
    // An impulse of 10 on a mass of 2 adds 5. On a kinematic body SetVelocity turns the sum into
    // zero.
    SetVelocity(_velocity + impulse / _mass);
}

void RigidBody::AddExplosionImpulse(float impulse, Vector3 center, float radius)
{
    const Vector3 away = GetTransform().Position() - center;
    // At distance 2 of radius 8 the share is 1 - 2/8 = 0.75; beyond the radius it is clamped to 0.
    const float share = radius > 0 ? Math::Clamp01(1 - away.Magnitude() / radius) : 1;
    AddImpulse(away.Normalized() * (impulse * share));
}

void RigidBody::OnEnable()
{
    RefileColliders();
    OnMobilityChanged();
}

void RigidBody::OnDisable()
{
    // A body that is enabled again starts at rest.
    _velocity = _angularVelocity = {};
    RefileColliders();
    OnMobilityChanged();
}

/// A body that is switched off still makes the colliders below it parts of one thing and hides any body above them, so
/// its going changes them even where no OnDisable came before.
void RigidBody::OnDestroy()
{
    // Must come before the refiling, as AttachedBody passes over a body only once it is so marked.
    _leaving = true;
    RefileColliders();
}

void RigidBody::RefileColliders()
{
    World& world = World::Get();
    world.solids.Regroup(*this);
    world.index.Recheck(*this);
}

void RigidBody::OnMobilityChanged()
{
    // Setting each velocity to itself applies the new constraints, so an axis that has just been
    // frozen loses its speed.
    SetVelocity(_velocity);
    SetAngularVelocity(_angularVelocity);
    if (IsCreated())
        World::Get().solids.Relist(*this);
}

bool RigidBody::IsSimulated() const
{
    return IsActiveAndEnabled() && !_isKinematic && _constraints != Constraints::FreezeAll;
}

Vector3 RigidBody::FreeAxes(Constraints first) const
{
    const auto isFree = [&](int axis) {
        // The shift picks the axis: FreezeRotationX is 8, and 8 << 2 is 32, FreezeRotationZ.
        return _isKinematic || (static_cast<int>(_constraints) & static_cast<int>(first) << axis) ? 0.0f : 1.0f;
    };
    return {isFree(0), isFree(1), isFree(2)};
}

void RigidBody::ApplyGravityAndDrag(float seconds)
{
    const Vector3 fall = _useGravity ? Physics::Gravity * seconds : Vector3::Zero;
    // Drag also slows the speed just gained from gravity. A drag of 0.5 over 0.02 seconds keeps
    // 0.99; the clamp stops a large drag from reversing the motion.
    SetVelocity((_velocity + fall) * Math::Clamp01(1 - drag * seconds));
    SetAngularVelocity(_angularVelocity * Math::Clamp01(1 - angularDrag * seconds));
}

} // namespace Engine
