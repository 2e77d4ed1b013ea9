/*
 * Counts the outline's edges that a line from the point towards greater x crosses; an odd count
 * means inside.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(PolygonCollider2D, Component);

void PolygonCollider2D::Describe(Type<PolygonCollider2D>& type)
{
    type.Field("points", &PolygonCollider2D::points)
        .Field("offset", &PolygonCollider2D::offset)
        .Method("OverlapPoint", &PolygonCollider2D::OverlapPoint);
}

bool PolygonCollider2D::OverlapPoint(Vector2 point) const
{
    const auto corner = [this](std::size_t i) {
        // The modulo closes the outline: of 4 points, corner 4 is corner 0.
        return GetTransform().TransformPoint(Vector3::From(points[i % points.size()] + offset)).XY();
    };
    bool inside = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = corner(i), b = corner(i + 1);
        // Only a strictly higher end counts as above, which also rules out level edges and a
        // division by zero.
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

} // namespace Engine
