/*
 * Narrows hit testing to a polygon: the screen point is projected into the world through the
 * rectangle, then tested against the collider that OnCreate looked up once.
 */
#include "ui/controls/UIPolygonRaycast.h"

#include "engine/graphics/Camera.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_TYPE(UIPolygonRaycast, UIRaycast);

void UIPolygonRaycast::Describe(Engine::Type<UIPolygonRaycast>& type)
{
    type.Method("IsRaycastLocationValid", &UIPolygonRaycast::IsRaycastLocationValid).Holds(&UIPolygonRaycast::_polygon);
}

bool UIPolygonRaycast::IsRaycastLocationValid(Vector2 screenPoint, Ref<Engine::Camera> camera)
{
    const auto point = Engine::RectTransformUtility::ScreenPointToWorldPoint(GetRectTransform(), screenPoint, camera);
    // With no projected point or no collider on the object, nothing is hit.
    return point && _polygon && _polygon->OverlapPoint(point->XY());
}

void UIPolygonRaycast::OnCreate()
{
    _polygon = GetComponent<Engine::PolygonCollider2D>();
}
