#pragma once

#include "engine/Engine.h"

namespace Kestrix {

/// A designer's line of waypoints. It only shows in debug drawing.
class KexPath : public Engine::Component {
public:
    static void Describe(Engine::Type<KexPath>& type);

    List<Ref<Engine::Transform>> waypointList;
    bool showGizmo = true;
    Color gizmoColor = Color::Blue;

private:
    void OnDebugDraw() override;
};

} // namespace Kestrix
