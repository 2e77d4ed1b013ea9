#pragma once

#include "engine/Engine.h"

namespace Engine {
class LineRenderer;
}
class GeoBezierLine;

/// Draws the curve of the GeoBezierLine on its object bit by bit, one point a frame.
class AdvLineDrawer : public Engine::Component {
public:
    static void Describe(Engine::Type<AdvLineDrawer>& type);

    /// Empties the line.
    void InitData();
    void StartDraw(bool forward);
    /// Leaves the whole curve, with a third of the points drawn.
    void StopDraw();

    float drawTime = 1;

private:
    void OnCreate() override;
    void OnFrame() override;
    float Progress() const;

    float _currTime = 0;
    int _frameCount = 0;
    bool _start = false;
    bool _forward = false;
    Ref<Engine::LineRenderer> _renderer;
    Ref<GeoBezierLine> _geoBezierLine;
};
