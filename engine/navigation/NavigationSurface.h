#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

/// Gives its scene a navigation mesh, baked when it starts from the solid colliders that belong to no rigid body and no
/// agent. Of several surfaces the last one baked counts.
class NavigationSurface : public Component {
public:
    static void Describe(Type<NavigationSurface>& type);

    /// Again, for a level that has changed. Warns when nothing is walkable. Nothing while it is off.
    void Bake();

    int layerMask = Layers::Everything;
    float agentRadius = 0.5f; ///< How far the mesh keeps from walls.
    float agentHeight = 2;
    float stepHeight = 0.4f;
    float maxSlope = 45;
    float cellSize = 0.25f; ///< A very large level gets coarser cells.

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    bool _hasStarted = false;
};

} // namespace Engine
