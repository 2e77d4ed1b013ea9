/*
 * Tests positions against the union of the current areas. Each instance enters the shared list in
 * OnCreate and leaves it in OnDestroy.
 */
#include "battle/world/areas/KexActionArea.h"

#include "engine/core/DebugLines.h"

namespace Kestrix {

static const Engine::ResetHook reset([] { KexActionArea::aliveAreas.clear(); });

ENGINE_TYPE(KexActionArea, Engine::Component);

bool KexActionArea::IsInsideAnyArea(Vector3 position)
{
    return aliveAreas.empty() || std::any_of(aliveAreas.begin(), aliveAreas.end(),
                                             [&](const Ref<KexActionArea>& area) { return area->IsInside(position); });
}

bool KexActionArea::IsInside(Vector3 position) const
{
    // Local space takes in the area's rotation and scale: with a scale of 10 on x, the edge at
    // local 0.5 lies 5 units from the centre.
    const Vector3 local = GetTransform().InverseTransformPoint(position);
    return std::abs(local.x) <= 0.5f && std::abs(local.z) <= 0.5f;
}

void KexActionArea::OnCreate()
{
    aliveAreas.emplace_back(this);
}

void KexActionArea::OnDestroy()
{
    std::erase(aliveAreas, this);
}

void KexActionArea::OnDebugDraw()
{
    const Engine::Transform& area = GetTransform();
    Engine::DebugLines::DrawBox(area.Position(), area.LossyScale().WithY(0), area.Rotation());
}

} // namespace Kestrix
