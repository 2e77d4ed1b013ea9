/*
 * Keeps what an agent is asked to do, and enters or leaves the shared NavigationCrowd as it is
 * enabled or disabled. The setters move nothing: they store a destination or velocity, and a flag
 * marks that the destination changed. The crowd, as a friend, has access to this state.
 */
#include "engine/navigation/NavigationAgent.h"

#include "engine/core/types/Type.h"
#include "engine/navigation/detail/NavigationCrowd.h"

namespace Engine {

ENGINE_TYPE(NavigationAgent, Component);

void NavigationAgent::Describe(Type<NavigationAgent>& type)
{
    type.Order(EngineOrder)
        .Field("speed", &NavigationAgent::speed)
        .Field("acceleration", &NavigationAgent::acceleration)
        .Field("angularSpeed", &NavigationAgent::angularSpeed)
        .Field("stoppingDistance", &NavigationAgent::stoppingDistance)
        .Field("radius", &NavigationAgent::radius)
        .Field("height", &NavigationAgent::height)
        .Field("avoidance", &NavigationAgent::avoidance)
        .Field("isStopped", &NavigationAgent::isStopped, ScriptOnly)
        .Property("destination", &NavigationAgent::Destination, &NavigationAgent::SetDestination)
        .Property("velocity", &NavigationAgent::Velocity, &NavigationAgent::SetVelocity)
        .Property("remainingDistance", &NavigationAgent::RemainingDistance)
        .Property("isOnMesh", &NavigationAgent::IsOnMesh)
        .Method("SetDestination", &NavigationAgent::SetDestination)
        .Method("ResetPath", &NavigationAgent::ResetPath);
}

Vector3 NavigationAgent::Destination() const
{
    return _destination.value_or(GetTransform().Position());
}

void NavigationAgent::SetDestination(Vector3 destination)
{
    // A destination that is not finite is ignored and the old one stays. Repeating the present one
    // raises no flag, so a script may set it every frame; after ResetPath the same point counts as
    // new.
    if (!destination.IsFinite() || _destination == destination)
        return;
    _destination = PhysicsDetail::Bounded(destination);
    _destinationChanged = true;
}

void NavigationAgent::ResetPath()
{
    _destination.reset();
    // Losing the destination is a change as well.
    _destinationChanged = true;
}

float NavigationAgent::RemainingDistance() const
{
    if (!_destination)
        return 0;
    // While the flag is up, a path the crowd may hold belongs to the former destination, so it is
    // not asked. The straight distance also serves when the crowd has no length to give.
    const std::optional<float> planned = _destinationChanged ? std::nullopt : NavigationCrowd::Get().PathLength(*this);
    return planned ? *planned : Vector3::Distance(GetTransform().Position(), *_destination);
}

void NavigationAgent::SetVelocity(Vector3 velocity)
{
    _velocity = PhysicsDetail::Bounded(velocity);
}

void NavigationAgent::OnEnable()
{
    NavigationCrowd::Get().Add(*this);
}

void NavigationAgent::OnDisable()
{
    NavigationCrowd::Get().Remove(*this);
    ResetPath();
    // Enabled again, the agent starts from rest.
    _velocity = {};
}

} // namespace Engine
