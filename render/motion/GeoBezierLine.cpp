/*
 * Spreads the samples evenly over the curve, both ends included. With fewer than four points or no
 * line renderer it draws nothing.
 */
#include "render/motion/GeoBezierLine.h"

#include "engine/graphics/LineRenderer.h"

ENGINE_TYPE(GeoBezierLine, Engine::Component);

namespace {

constexpr int DefaultPointCount = 8;

} // namespace

void GeoBezierLine::Describe(Engine::Type<GeoBezierLine>& type)
{
    type.Field("points", &GeoBezierLine::points)
        .Field("smooth", &GeoBezierLine::smooth)
        .Method("Refresh", &GeoBezierLine::Refresh)
        .Holds(&GeoBezierLine::_renderer);
}

void GeoBezierLine::OnCreate()
{
    _renderer = GetComponent<Engine::LineRenderer>();
    points.assign(Bezier::PointCount, {});
}

void GeoBezierLine::Refresh()
{
    // Corrected before the checks below, so the field changes even if nothing is drawn. A single
    // point would make the divisor count - 1 zero.
    if (smooth <= 1)
        smooth = DefaultPointCount;
    if (!_renderer || !bezier.Set(points))
        return;
    _renderer->SetPositionCount(smooth);
    const int count = _renderer->PositionCount();
    // Five points fall at 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < count; ++i)
        _renderer->SetPosition(i, bezier.Lerp(static_cast<float>(i) / static_cast<float>(count - 1)));
}
