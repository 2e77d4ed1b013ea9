#pragma once

#include "engine/navigation/detail/NavigationMesh.h"

#include <vector>

class dtCrowd;
class dtNavMeshQuery;
struct dtCrowdAgent;

namespace Engine {

class NavigationAgent;

/// The mesh in use and the enabled agents, which Detour's crowd steers on it.
class NavigationCrowd {
public:
    static NavigationCrowd& Get();

    void SetMesh(NavigationMesh mesh, const NavigationSurface* surface);
    const NavigationSurface* Surface() const { return _surface; }
    std::optional<Vector3> NearestPoint(Vector3 point, float maxDistance) const;

    /// It steps onto the mesh in the first update that finds it near.
    void Add(NavigationAgent& agent);
    void Remove(NavigationAgent& agent);
    /// None while no path is planned.
    std::optional<float> PathLength(const NavigationAgent& agent) const;
    void Update(float seconds);

private:
    struct Place {
        unsigned polygon = 0;
        Vector3 point;
    };

    void Restart();
    std::optional<Place> Locate(Vector3 point, float maxDistance) const;
    void StepOntoMesh(NavigationAgent& agent);
    void TakeOverChanges(NavigationAgent& agent, dtCrowdAgent& walker);
    void Replan(NavigationAgent& agent, dtCrowdAgent& walker);
    bool SlideGoal(dtCrowdAgent& walker, Vector3 goal);
    float AllowedSpeed(const NavigationAgent& agent) const;
    static void MoveObject(NavigationAgent& agent, const dtCrowdAgent& walker, float seconds);

    const NavigationSurface* _surface = nullptr;
    NavigationMesh _mesh;
    std::shared_ptr<dtNavMeshQuery> _query;
    std::shared_ptr<dtCrowd> _crowd;
    std::vector<NavigationAgent*> _agents;
};

} // namespace Engine
