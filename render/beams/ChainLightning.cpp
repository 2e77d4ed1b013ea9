/*
 * Redraws a jagged line between two transforms about every 0.05 seconds by splitting it at
 * randomly shifted midpoints. Rebuild collects the points through Split and passes them to the
 * line renderer.
 */
#include "render/beams/ChainLightning.h"

#include "engine/graphics/LineRenderer.h"

namespace FX {

ENGINE_TYPE(ChainLightning, Engine::Component);

void ChainLightning::Describe(Engine::Type<ChainLightning>& type)
{
    using Self = ChainLightning;
    type.Field("detail", &Self::detail)
        .Field("displacement", &Self::displacement)
        .Field("EndPostion", &Self::EndPostion)
        .Field("StartPosition", &Self::StartPosition)
        .Field("yOffset", &Self::yOffset)
        .Holds(&Self::_lineRender);
}

void ChainLightning::OnCreate()
{
    _lineRender = GetComponent<Engine::LineRenderer>();
}

void ChainLightning::OnFrame()
{
    if (delta > 0) {
        delta -= Engine::Time::Delta();
        return;
    }
    delta = RebuildSeconds;
    if (_lineRender)
        Rebuild();
}

void ChainLightning::Rebuild()
{
    _linePosList.clear();
    CollectLinPos(PointOf(StartPosition), PointOf(EndPostion), displacement);
    _linePosList.push_back(PointOf(EndPostion));
    _lineRender->SetPositionCount(0);
    for (const Vector3 point : _linePosList)
        _lineRender->AddPosition(point);
}

void ChainLightning::Split(Vector3 from, Vector3 to, float displace, int splitsLeft)
{
    // With detail 1 and displacement 8, splits happen at 8, 4, 2 and 1 and stop at 0.5, which
    // gives 16 pieces and, with the end point, 17 points. The split limit caps the line at 1025
    // points when detail is zero or tiny.
    if (displace < detail || splitsLeft == 0) {
        _linePosList.push_back(from);
        return;
    }
    Vector3 middle = (from + to) * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        middle[axis] += (Engine::Random::Value() - 0.5f) * displace;
    // The first half goes before the second, so the points come out in order along the line.
    Split(from, middle, displace / 2, splitsLeft - 1);
    Split(middle, to, displace / 2, splitsLeft - 1);
}

Vector3 ChainLightning::PointOf(const Ref<Engine::Transform>& end) const
{
    return end ? end->Position() + Vector3{0, yOffset, 0} : Vector3::Zero;
}

} // namespace FX
