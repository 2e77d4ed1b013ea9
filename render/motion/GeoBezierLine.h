#pragma once

#include "engine/Engine.h"
#include "render/motion/Bezier.h"

namespace Engine {
class LineRenderer;
}

/// Samples a curve into the line on its object.
class GeoBezierLine : public Engine::Component {
public:
    static void Describe(Engine::Type<GeoBezierLine>& type);

    /// Takes `points` over into `bezier`, and draws it.
    void Refresh();

    std::vector<Vector3> points; ///< Four zeros from creation on, whatever the template says.
    int smooth = 0;              ///< The points of the line; 1 or fewer become 8.
    Bezier bezier;

private:
    void OnCreate() override;

    Ref<Engine::LineRenderer> _renderer;
};
