#pragma once

#include "engine/ui/RectTransform.h"

namespace Engine {

class Camera;

/// Between screen pixels and rectangles. Without a camera, world units are pixels, as on an overlay canvas.
class RectTransformUtility {
public:
    static void Describe(Type<RectTransformUtility>& type);

    /// The point on the rectangle's plane, inside the rectangle or not. None when the ray misses the plane.
    static std::optional<Vector3> ScreenPointToWorldPoint(const RectTransform& rect, Vector2 screenPoint,
                                                          const Ref<Camera>& camera);
    static std::optional<Vector2> ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint,
                                                          const Ref<Camera>& camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Ref<Camera>& camera);
    static Vector2 WorldToScreenPoint(const Ref<Camera>& camera, Vector3 worldPoint);
};

} // namespace Engine
