/*
 * Picks random points and a heading from an area's transform, and draws the area for debugging.
 * The queries go through AreaTransform(), which prefers `thisT` and falls back to the component's
 * own transform, so they do not depend on OnCreate having run.
 */
#include "battle/world/areas/KexArea.h"

#include "engine/core/DebugLines.h"
#include "foundation/utilities/CustomGizmo.h"

namespace Kestrix {

ENGINE_ENUM(KexArea::_AreaType, Square, Circle);
ENGINE_TYPE(KexArea, Engine::Component);

void KexArea::Describe(Engine::Type<KexArea>& type)
{
    type.Field("type", &KexArea::type)
        .Field("areaType", &KexArea::type, Engine::LoadOnly)
        .Field("thisT", &KexArea::thisT, Engine::ScriptOnly)
        .Field("gizmoColor", &KexArea::gizmoColor)
        .Method("GetPosition", &KexArea::GetPosition)
        .Method("GetRotation", &KexArea::GetRotation)
        .Method("GetMaximumScale", &KexArea::GetMaximumScale);
}

void KexArea::OnCreate()
{
    thisT = GetTransform();
}

Vector3 KexArea::GetPosition() const
{
    using Engine::Random::Range;
    const Engine::Transform& area = AreaTransform();
    if (type == _AreaType::Circle) {
        const Vector3 direction = Vector3{Range(-1.0f, 1.0f), 0, Range(-1.0f, 1.0f)}.Normalized();
        // The distance is drawn evenly along the radius, so half of the points fall within half
        // the radius, which is only a quarter of the surface.
        return area.Position() + area.Rotation() * direction * Range(0.0f, GetMaximumScale());
    }
    const Vector3 scale = area.LocalScale();
    // A local scale of 4 on x gives offsets from -4 to 4, a side of 8; OnDebugDraw doubles the
    // scale to match.
    return area.Position() + area.Rotation() * Vector3{Range(-scale.x, scale.x), 0, Range(-scale.z, scale.z)};
}

Quaternion KexArea::GetRotation() const
{
    return Quaternion::Euler(0, AreaTransform().EulerAngles().y, 0);
}

float KexArea::GetMaximumScale() const
{
    const Vector3 scale = AreaTransform().LocalScale();
    // The y axis counts too: a scale of 2, 5, 3 gives a radius of 5.
    return std::max({scale.x, scale.y, scale.z});
}

void KexArea::OnDebugDraw()
{
    const Engine::Transform& area = AreaTransform();
    if (type == _AreaType::Circle)
        ActUtil::CustomGizmo::DrawCircle(area.Position(), GetMaximumScale(), gizmoColor);
    else
        Engine::DebugLines::DrawBox(area.Position(), area.LocalScale().WithY(0) * 2, area.Rotation(), gizmoColor);
}

} // namespace Kestrix
