/*
 * Collects timed lines in one list while drawing is enabled, for a reader to take through Current.
 * Spheres and boxes are broken down into calls of Draw, and a frame system in the Poll phase drops
 * the lines whose time is up.
 */
#include "engine/core/DebugLines.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/scene/Frame.h"

#include <vector>

namespace Engine::DebugLines {
namespace {

bool enabled = false;
std::vector<Line> lines;

// Written as a negation so that a line whose end time is NaN is dropped too, rather than kept for
// good.
const FrameSystem expire(Phase::Poll,
                         [] { std::erase_if(lines, [](const Line& line) { return !(line.until > Time::Now()); }); });
const ResetHook reset([] { SetEnabled(false); });

} // namespace

bool Enabled()
{
    return enabled;
}

void SetEnabled(bool on)
{
    enabled = on;
    if (!on)
        lines.clear();
}

void Draw(Vector3 from, Vector3 to, Color color, float seconds)
{
    if (enabled)
        lines.push_back({from, to, color, Time::Now() + seconds});
}

void DrawSphere(Vector3 center, float radius, Color color)
{
    constexpr int Segments = 24;
    // Step 24 is a full turn and meets step 0, which closes the ring. The second axis wraps round,
    // so axis 2 pairs z with x.
    const auto onRing = [&](int axis, int step) {
        const float angle = 2 * Math::Pi * static_cast<float>(step) / Segments;
        Vector3 point = center;
        point[axis] += std::cos(angle) * radius;
        point[(axis + 1) % 3] += std::sin(angle) * radius;
        return point;
    };
    for (int axis = 0; enabled && axis < 3; ++axis)
        for (int step = 0; step < Segments; ++step)
            Draw(onRing(axis, step), onRing(axis, step + 1), color);
}

void DrawBox(Vector3 center, Vector3 size, Quaternion rotation, Color color)
{
    const auto corner = [&](int bits) {
        const Vector3 side{bits & 1 ? 0.5f : -0.5f, bits & 2 ? 0.5f : -0.5f, bits & 4 ? 0.5f : -0.5f};
        return center + rotation * Vector3::Scale(side, size);
    };
    // Going only from a clear bit to a set one draws each of the 12 edges once: corner 5 has just
    // bit 2 clear, so it gives the single edge to corner 7.
    for (int bits = 0; enabled && bits < 8; ++bits)
        for (const int axisBit : {1, 2, 4})
            if (!(bits & axisBit))
                Draw(corner(bits), corner(bits | axisBit), color);
}

// The span views the live list, so it holds only until a line is added or dropped.
std::span<const Line> Current()
{
    return lines;
}

} // namespace Engine::DebugLines
