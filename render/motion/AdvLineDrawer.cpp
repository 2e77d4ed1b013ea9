/*
 * Adds a point at the current end of the curve each frame, then has GeoBezierLine redraw the line
 * with fewer points. While drawing it samples the curve as last set in `bezier`; `points` is read
 * at the closing Refresh.
 */
#include "render/motion/AdvLineDrawer.h"

#include "engine/graphics/LineRenderer.h"
#include "render/motion/GeoBezierLine.h"

ENGINE_TYPE(AdvLineDrawer, Engine::Component);

namespace {

constexpr int DrawnPointsPerKeptPoint = 3;

} // namespace

void AdvLineDrawer::Describe(Engine::Type<AdvLineDrawer>& type)
{
    type.Field("drawTime", &AdvLineDrawer::drawTime)
        .Method("InitData", &AdvLineDrawer::InitData)
        .Method("StartDraw", &AdvLineDrawer::StartDraw)
        .Method("StopDraw", &AdvLineDrawer::StopDraw)
        .Holds(&AdvLineDrawer::_renderer, &AdvLineDrawer::_geoBezierLine);
}

void AdvLineDrawer::OnCreate()
{
    _renderer = GetComponent<Engine::LineRenderer>();
    _geoBezierLine = GetComponent<GeoBezierLine>();
    InitData();
}

void AdvLineDrawer::InitData()
{
    if (_renderer)
        _renderer->SetPositionCount(0);
}

// A start during a drawing only changes the direction; the time and the point count run on.
void AdvLineDrawer::StartDraw(bool forward)
{
    _start = true;
    _forward = forward;
}

void AdvLineDrawer::OnFrame()
{
    if (!_start)
        return;
    if (_renderer && _geoBezierLine) {
        _renderer->SetPositionCount(_frameCount + 1);
        _renderer->SetPosition(_renderer->PositionCount() - 1, _geoBezierLine->bezier.Lerp(Progress()));
    }
    ++_frameCount;
    _currTime += Engine::Time::Delta();
    if (_currTime > drawTime)
        StopDraw();
}

float AdvLineDrawer::Progress() const
{
    // Keeps the division below from a zero time.
    if (drawTime == 0)
        return _forward ? 1 : 0;
    // Backward with a drawTime of 2, 0.5 seconds in: (2 - 0.5) / 2 = 0.75.
    return (_forward ? _currTime : drawTime - _currTime) / drawTime;
}

void AdvLineDrawer::StopDraw()
{
    if (!std::exchange(_start, false))
        return;
    if (_geoBezierLine) {
        // 60 frames keep 20 points. 5 frames give 1, which Refresh turns into its default.
        _geoBezierLine->smooth = _frameCount / DrawnPointsPerKeptPoint;
        _geoBezierLine->Refresh();
    }
    _currTime = 0;
    _frameCount = 0;
}
