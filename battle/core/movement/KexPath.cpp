/*
 * Registers a waypoint list with the engine and draws it as a line in debug drawing.
 */
#include "battle/core/movement/KexPath.h"

#include "engine/core/DebugLines.h"

namespace Kestrix {

ENGINE_TYPE(KexPath, Engine::Component);

void KexPath::Describe(Engine::Type<KexPath>& type)
{
    type.Field("waypointList", &KexPath::waypointList)
        .Field("showGizmo", &KexPath::showGizmo)
        .Field("gizmoColor", &KexPath::gizmoColor);
}

void KexPath::OnDebugDraw()
{
    if (!showGizmo)
        return;
    // Starts at 1 to pair each waypoint with its predecessor. An unset entry drops the lines on
    // both its sides.
    for (int i = 1; i < waypointList.Count(); ++i)
        if (waypointList[i - 1] && waypointList[i])
            Engine::DebugLines::Draw(waypointList[i - 1]->Position(), waypointList[i]->Position(), gizmoColor);
}

} // namespace Kestrix
