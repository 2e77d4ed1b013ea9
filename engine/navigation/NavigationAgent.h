#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

class NavigationCrowd;

/// Walks and turns its object toward a destination, round obstacles and other agents. It follows when something else
/// moves the object, as far as the mesh leads; to teleport, disable it around the move. Off the mesh it does nothing.
class NavigationAgent : public Component {
public:
    static void Describe(Type<NavigationAgent>& type);

    /// Its own position when it has none.
    Vector3 Destination() const;
    /// Cheap for a goal that has moved little. Out of reach, it goes as near as it can. Disabling forgets it.
    void SetDestination(Vector3 destination);
    void ResetPath();
    /// Along the path. 0 without a destination; the straight distance until the path is planned.
    float RemainingDistance() const;
    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 velocity);
    bool IsOnMesh() const { return _slot >= 0; }

    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120; ///< Degrees a second.
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    bool avoidance = true;
    bool isStopped = false; ///< A switch that holds it and keeps its path. Arriving does not set it.

private:
    friend class NavigationCrowd;

    void OnEnable() override;
    void OnDisable() override;

    std::optional<Vector3> _destination;
    bool _destinationChanged = false;
    Vector3 _velocity;
    Vector3 _placedAt;   ///< Where the crowd last left the object.
    Vector3 _plannedFor; ///< The destination of the last full search.
    int _slot = -1;      ///< In Detour's crowd.
    int _listSlot = -1;
};

} // namespace Engine
