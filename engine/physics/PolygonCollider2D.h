#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

/// An outline in its object's local xy plane. It only answers point tests and takes no part in the simulation.
class PolygonCollider2D : public Component {
public:
    static void Describe(Type<PolygonCollider2D>& type);

    /// Of a point in the world's xy plane.
    bool OverlapPoint(Vector2 point) const;

    std::vector<Vector2> points;
    Vector2 offset;
};

} // namespace Engine
