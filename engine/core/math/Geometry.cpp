/*
 * Describes the shapes by name to the engine's Type and answers the box queries, which work from
 * the two corners.
 */
#include "engine/core/math/Geometry.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(Rect);
ENGINE_TYPE(Bounds);
ENGINE_TYPE(Ray);

void Bounds::Describe(Type<Bounds>& type)
{
    type.Field("center", &Bounds::center)
        .Field("extents", &Bounds::extents)
        .Property("size", &Bounds::Size)
        .Property("min", &Bounds::Min)
        .Property("max", &Bounds::Max)
        .Method("Contains", &Bounds::Contains)
        .Method("ClosestPoint", &Bounds::ClosestPoint)
        .Factory([](Vector3 center, Vector3 size) {
            // Callers pass the full size here, while the struct itself stores half of it.
            return Bounds{center, size / 2};
        });
}

bool Bounds::Contains(Vector3 point) const
{
    const Vector3 nearest = ClosestPoint(point);
    // An inside point comes back from the clamp unchanged, so exact equality is the test; a NaN
    // coordinate is never inside.
    return nearest.x == point.x && nearest.y == point.y && nearest.z == point.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const
{
    return Vector3::Min(Vector3::Max(point, Min()), Max());
}

// Moves the center as well as the extents: from -1 to 1, adding 3 on an axis gives center 1 and
// extent 2.
void Bounds::Encapsulate(Vector3 point)
{
    *this = FromMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Ray::Describe(Type<Ray>& type)
{
    type.Field("origin", &Ray::origin)
        .Field("direction", &Ray::direction)
        .Method("PointAt", &Ray::PointAt)
        .Constructor<Vector3, Vector3>();
}

} // namespace Engine
