/*
 * Turns a list of points into a flat ribbon mesh, rebuilt for the viewpoint it is asked for. Each
 * point becomes two vertices, pushed apart at right angles to both the line of sight and the line
 * itself. Width, colour and texture coordinate follow the share of the length covered, not the
 * point's number. Script access to the points is range-checked, while the builder relies on
 * WorldPoint's clamping.
 */
#include "engine/graphics/LineRenderer.h"

#include "engine/core/types/Type.h"

namespace Engine {

ENGINE_TYPE(LineRenderer, Renderer);

void LineRenderer::Describe(Type<LineRenderer>& type)
{
    type.Field("positions", &LineRenderer::_positions, TemplateOnly)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Property("positionCount", &LineRenderer::PositionCount, &LineRenderer::SetPositionCount)
        .Method("GetPosition", &LineRenderer::GetPosition)
        .Method("SetPosition", &LineRenderer::SetPosition)
        .Holds(&LineRenderer::_ribbon);
}

void LineRenderer::SetPositionCount(int count)
{
    _positions.resize(std::clamp(count, 0, MaxPositions));
}

Vector3 LineRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= PositionCount())
        ThrowOutOfRange(index, PositionCount());
    return _positions[index];
}

void LineRenderer::SetPosition(int index, Vector3 position)
{
    if (index < 0 || index >= PositionCount())
        ThrowOutOfRange(index, PositionCount());
    _positions[index] = position;
}

/// An index beyond either end gives that end.
Vector3 LineRenderer::WorldPoint(int index) const
{
    // Needs at least one point, which BuildGeometry ensures by returning early for fewer than two.
    const Vector3 point = _positions[std::clamp(index, 0, PositionCount() - 1)];
    return useWorldSpace ? point : GetTransform().TransformPoint(point);
}

RendererGeometry LineRenderer::BuildGeometry(const Viewpoint& viewpoint)
{
    if (PositionCount() < 2)
        return {};
    if (!_ribbon)
        _ribbon = New<Mesh>();
    // The same mesh is refilled on every call, so a result holds only until the next one.
    _ribbon->Clear();

    float length = 0;
    for (int i = 1; i < PositionCount(); ++i)
        length += Vector3::Distance(WorldPoint(i - 1), WorldPoint(i));

    float covered = 0;
    for (int i = 0; i < PositionCount(); ++i) {
        const Vector3 point = WorldPoint(i);
        // At i = 0 both points are the same, so nothing is added. Points at 0, 1 and 4 on a line
        // get shares 0, 0.25 and 1.
        covered += Vector3::Distance(WorldPoint(i - 1), point);
        const float share = Math::InverseLerp(0, length, covered);
        const Vector3 sight =
            viewpoint.orthographic ? viewpoint.rotation * Vector3::Forward : point - viewpoint.position;
        const Vector3 along = (point - WorldPoint(i - 1)).Normalized() + (WorldPoint(i + 1) - point).Normalized();
        const Vector3 side = Vector3::Cross(sight, along).Normalized() * (Math::Lerp(startWidth, endWidth, share) / 2);
        const Color32 color = Color32::From(Color::Lerp(startColor, endColor, share));
        _ribbon->vertices.push_back({point - side, color, {share, 0}, -sight.Normalized()});
        _ribbon->vertices.push_back({point + side, color, {share, 1}, -sight.Normalized()});
        // The first pair has no predecessor to join. At i = 1, v is 2 and the triangles are 0, 1,
        // 3 and 3, 2, 0.
        if (const auto v = static_cast<std::uint32_t>(2 * i); v > 0)
            _ribbon->indices.insert(_ribbon->indices.end(), {v - 2, v - 1, v + 1, v + 1, v, v - 2});
    }
    _ribbon->Apply();
    return {_ribbon};
}

} // namespace Engine
