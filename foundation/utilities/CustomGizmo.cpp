#include "foundation/utilities/CustomGizmo.h"

#include "engine/core/DebugLines.h"

#include <algorithm>

namespace ActUtil::CustomGizmo {
namespace {

constexpr float SegmentsPerUnitOfRadius = 12;
constexpr float FullTurn = 360;
/// Keeps an absurd radius from stalling the frame.
constexpr int MostSegments = 4096;

/// Turns `arm` about the up axis and answers where it ends. Too short an arc has no segment and stays where it is.
Vector3 DrawArc(Vector3 center, Vector3 arm, float degrees, float segments, Color color)
{
    const int count = std::min(Engine::Math::ToInt(segments), MostSegments);
    for (int i = 0; i < count; ++i) {
        const Vector3 next = Quaternion::AngleAxis(degrees / static_cast<float>(count), Vector3::Up) * arm;
        Engine::DebugLines::Draw(center + arm, center + next, color);
        arm = next;
    }
    return arm;
}

} // namespace

void DrawCircle(Vector3 center, float radius, Color color)
{
    if (Engine::DebugLines::Enabled())
        DrawArc(center, Vector3::Forward * radius, FullTurn, radius * SegmentsPerUnitOfRadius, color);
}

void DrawFan(Vector3 center, Vector3 fwd, float radius, float halfAngle, Color color)
{
    if (!Engine::DebugLines::Enabled())
        return;
    const Vector3 start = Quaternion::AngleAxis(-halfAngle, Vector3::Up) * (fwd * radius);
    const float segments = radius * SegmentsPerUnitOfRadius * 2 * halfAngle / FullTurn;
    Engine::DebugLines::Draw(center, center + start, color);
    Engine::DebugLines::Draw(center + DrawArc(center, start, 2 * halfAngle, segments, color), center, color);
}

} // namespace ActUtil::CustomGizmo
