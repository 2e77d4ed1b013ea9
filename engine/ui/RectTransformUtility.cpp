/*
 * Converts between screen pixels and points on a rectangle. The conversions build on each other:
 * the containment test asks for a local point, which comes from the world point where the screen
 * ray meets the rectangle's plane. A ray without a usable hit gives no point, and the containment
 * test then answers false.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/graphics/Camera.h"

namespace Engine {

ENGINE_TYPE(RectTransformUtility);

namespace {

// For slopes below this, the ray counts as running along the plane; dividing by them would throw
// the point far off.
constexpr float ParallelLimit = 1e-6f;

/// The script form of a conversion: success, and the point as a further result.
template <class Point, std::optional<Point> (*Convert)(const RectTransform&, Vector2, const Ref<Camera>&)>
bool TryConvert(const RectTransform& rect, Vector2 screenPoint, Ref<Camera> camera, Point& result)
{
    const std::optional<Point> point = Convert(rect, screenPoint, camera);
    // On failure the script gets a default point beside the false.
    result = point.value_or(Point());
    return point.has_value();
}

} // namespace

void RectTransformUtility::Describe(Type<RectTransformUtility>& type)
{
    type.StaticMethod("ScreenPointToWorldPointInRectangle", &TryConvert<Vector3, &ScreenPointToWorldPoint>)
        .StaticMethod("ScreenPointToLocalPointInRectangle", &TryConvert<Vector2, &ScreenPointToLocalPoint>)
        .StaticMethod("RectangleContainsScreenPoint", &RectangleContainsScreenPoint, Defaults(nullptr))
        .StaticMethod("WorldToScreenPoint", &WorldToScreenPoint);
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPoint(const RectTransform& rect, Vector2 screenPoint,
                                                                     const Ref<Camera>& camera)
{
    // Without a camera, the pixel itself is the ray's origin and the direction is Ray's default.
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{Vector3::From(screenPoint)};
    const Vector3 normal = rect.Forward();
    const float slope = Vector3::Dot(normal, ray.direction);
    if (std::abs(slope) < ParallelLimit)
        return std::nullopt;
    // Solves Dot(normal, origin + t * direction - position) = 0 for t. A plane 10 away along the
    // normal, met at a slope of 0.5, gives t = 20.
    const float distance = Vector3::Dot(normal, rect.Position() - ray.origin) / slope;
    const Vector3 point = ray.PointAt(distance);
    // Only a perspective camera refuses a negative distance. For an orthographic one or an
    // overlay, a rectangle counts at any depth along the ray.
    const bool isBehind = camera && !camera->orthographic && distance < 0;
    if (isBehind || !point.IsFinite())
        return std::nullopt;
    return point;
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint,
                                                                     const Ref<Camera>& camera)
{
    const std::optional<Vector3> point = ScreenPointToWorldPoint(rect, screenPoint, camera);
    if (!point)
        return std::nullopt;
    return rect.InverseTransformPoint(*point).XY();
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Ref<Camera>& camera)
{
    // An axis scaled to zero maps every point onto the pivot.
    const Vector3 scale = rect.LossyScale();
    if (scale.x == 0 || scale.y == 0)
        return false;
    const std::optional<Vector2> point = ScreenPointToLocalPoint(rect, screenPoint, camera);
    return point && rect.GetRect().Contains(*point);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Ref<Camera>& camera, Vector3 worldPoint)
{
    return (camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint).XY();
}

} // namespace Engine
