/*
 * Turns a list of waypoints into a smooth curve that can be asked for position, tangent,
 * orientation and length. A position on the path counts waypoints: 2.5 lies halfway in the curve
 * parameter between waypoints 2 and 3. Each query standardizes its position, picks the segment and
 * evaluates one cubic Bézier, whose control points are solved on first use and kept. The length
 * comes from sampling the curve and is kept too. After editing waypoints, call
 * InvalidateDistanceCache, because the caches don't compare waypoint values.
 */
#include "battle/core/movement/MovementPath.h"

#include "engine/core/DebugLines.h"

#include <stdexcept>

ENGINE_TYPE(Waypoint);
ENGINE_TYPE(MovementPath::Appearance);
ENGINE_TYPE(MovementPath, Engine::Component);

namespace {

// Upper bound for one pass over the path, a little over a million; SampleCount throws beyond it.
constexpr int MostSamples = 1 << 20;
/// Knots borrowed from the other end of a looped path, enough to make the joint smooth.
constexpr int LoopMargin = 4;
// Compared with a squared length, which saves the root; it matches a tangent about 0.0001 long.
constexpr float ShortestTangentSquared = 9.999999e-9f;

// Entry i of both lists belongs to the segment from knot i to knot i + 1.
struct ControlPoints {
    std::vector<Vector4> first;
    std::vector<Vector4> second;
};

/// The Bézier control points that keep the first and second derivatives continuous through two or more knots.
ControlPoints SolveOpenCurve(const std::vector<Vector4>& knots)
{
    // One slot more than there are segments; the last one is not solved.
    ControlPoints points{std::vector<Vector4>(knots.size()), std::vector<Vector4>(knots.size())};
    // Index of the last segment. The subtraction is unsigned, so fewer than two knots would wrap
    // to a huge number.
    const std::size_t last = knots.size() - 2;
    if (last == 0) {
        points.first[0] = knots[0] + (knots[1] - knots[0]) * 0.33333f;
        points.second[0] = knots[0] + (knots[1] - knots[0]) * 0.66666f;
        return points;
    }

    // A tridiagonal system whose upper diagonal is all ones: eliminate forward, then substitute back.
    std::vector<float> diagonal(last + 1, 2);
    // Each row starts with the value of the first one; the loop overwrites all the others.
    std::vector<Vector4> right(last + 1, knots[0] + knots[1] * 2);
    for (std::size_t i = 1; i <= last; ++i) {
        const bool isLast = i == last;
        const float factor = (isLast ? 2.0f : 1.0f) / diagonal[i - 1];
        diagonal[i] = (isLast ? 7.0f : 4.0f) - factor;
        right[i] = (isLast ? knots[i] * 8 + knots[i + 1] : knots[i] * 4 + knots[i + 1] * 2) - right[i - 1] * factor;
    }
    points.first[last] = right[last] * (1 / diagonal[last]);
    points.second[last] = (knots[last + 1] + points.first[last]) * 0.5f;
    // The test runs before the decrement, so the body sees last - 1 down to 0 without an unsigned
    // index dropping below zero.
    for (std::size_t i = last; i-- > 0;) {
        points.first[i] = (right[i] - points.first[i + 1]) * (1 / diagonal[i]);
        // Mirrors the next segment's first control point in the shared knot, which makes the
        // slopes on both sides equal. This is why the solution runs from the end.
        points.second[i] = knots[i + 1] * 2 - points.first[i + 1];
    }
    return points;
}

} // namespace

/// One cubic Bézier of positions and rolls, and a parameter on it.
struct MovementPath::Segment {
    Vector4 Value() const
    {
        const float u = 1 - t;
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    }
    Vector4 Derivative() const
    {
        const float u = 1 - t;
        return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
    }

    Vector4 p0, p1, p2, p3;
    float t = 0;
};

void Waypoint::Describe(Engine::Type<Waypoint>& type)
{
    type.Field("position", &Waypoint::position)
        .Field("roll", &Waypoint::roll)
        .Field("speedFactor", &Waypoint::speedFactor);
}

void MovementPath::Appearance::Describe(Engine::Type<Appearance>& type)
{
    type.Field("pathColor", &Appearance::pathColor).Field("width", &Appearance::width);
}

void MovementPath::Describe(Engine::Type<MovementPath>& type)
{
    type.Field("m_Resolution", &MovementPath::m_Resolution)
        .Field("m_Appearance", &MovementPath::m_Appearance)
        .Field("m_Looped", &MovementPath::m_Looped)
        .Field("m_Waypoints", &MovementPath::m_Waypoints)
        .Property("MinPos", &MovementPath::MinPos)
        .Property("MaxPos", &MovementPath::MaxPos)
        .Property("Looped", &MovementPath::Looped)
        .Property("PathLength", &MovementPath::PathLength)
        .Property("DistanceCacheSampleStepsPerSegment", &MovementPath::DistanceCacheSampleStepsPerSegment)
        .Method("StandardizePos", &MovementPath::StandardizePos)
        .Method("EvaluatePosition", &MovementPath::EvaluatePosition)
        .Method("EvaluateTangent", &MovementPath::EvaluateTangent)
        .Method("EvaluateOrientation", &MovementPath::EvaluateOrientation)
        .Method("GetSpeedFactor", &MovementPath::GetSpeedFactor)
        .Method("DistanceCacheIsValid", &MovementPath::DistanceCacheIsValid)
        .Method("InvalidateDistanceCache", &MovementPath::InvalidateDistanceCache);
}

float MovementPath::MaxPos() const
{
    const int count = m_Waypoints.Count();
    // A looped path has one more segment, from the last waypoint back to the first: four waypoints
    // give 3 when open and 4 when looped.
    return count < 2 ? 0 : static_cast<float>(m_Looped ? count : count - 1);
}

float MovementPath::StandardizePos(float pos) const
{
    const float maxPos = MaxPos();
    if (m_Looped && maxPos > 0) {
        // The remainder keeps the sign of `pos`, so with a length of 4 a position of -0.5 stays
        // -0.5 and then becomes 3.5.
        pos = std::fmod(pos, maxPos);
        if (pos < 0)
            pos += maxPos;
    }
    return std::isnan(pos) ? 0 : Engine::Math::Clamp(pos, 0, maxPos);
}

float MovementPath::GetBoundingIndices(float pos, int& indexA, int& indexB) const
{
    pos = StandardizePos(pos);
    indexA = indexB = 0;
    const int count = m_Waypoints.Count();
    if (count < 2)
        return pos;

    indexA = Engine::Math::FloorToInt(pos);
    // Reached on a looped path when a tiny negative position plus maxPos rounds to maxPos itself.
    // That place is the first waypoint, so index and position both start over.
    if (indexA >= count) {
        indexA = 0;
        pos -= MaxPos();
    }
    // The end of an open path belongs to its last segment: with four waypoints, position 3 gives
    // index 2, and SegmentAt then uses parameter 1.
    if (!m_Looped)
        indexA = std::min(indexA, count - 2);
    indexB = (indexA + 1) % count;
    return pos;
}

void MovementPath::UpdateControlPoints()
{
    const int count = m_Waypoints.Count();
    // Solves again when the waypoint count or the loop flag has changed, or after the lists were
    // cleared.
    if (count < 2 || (m_Looped == m_IsLoopedCache && std::ssize(m_ControlPoints1) == count))
        return;

    // At most count - 1, which keeps i + count positive below. A loop of three waypoints borrows
    // two at each end and solves the knots 1, 2, 0, 1, 2, 0, 1.
    const int margin = m_Looped ? std::min(LoopMargin, count - 1) : 0;
    std::vector<Vector4> knots;
    for (int i = -margin; i < count + margin; ++i)
        knots.push_back(m_Waypoints[(i + count) % count].AsVector4());
    const ControlPoints points = SolveOpenCurve(knots);
    // Cutting the borrowed knots off makes index i match waypoint i again.
    m_ControlPoints1.assign(points.first.begin() + margin, points.first.end() - margin);
    m_ControlPoints2.assign(points.second.begin() + margin, points.second.end() - margin);
    m_IsLoopedCache = m_Looped;
}

/// With fewer than two waypoints the segment is a point: the one waypoint, or the path object's origin.
MovementPath::Segment MovementPath::SegmentAt(float pos)
{
    if (m_Waypoints.Count() < 2)
        return {m_Waypoints.IsEmpty() ? Vector4() : m_Waypoints[0].AsVector4()};
    UpdateControlPoints();
    int a = 0, b = 0;
    pos = GetBoundingIndices(pos, a, b);
    return {m_Waypoints[a].AsVector4(), m_ControlPoints1[a], m_ControlPoints2[a], m_Waypoints[b].AsVector4(),
            Engine::Math::Clamp01(pos - static_cast<float>(a))};
}

Vector3 MovementPath::EvaluatePosition(float pos)
{
    // Waypoints are stored in the path object's space, so moving that object carries the whole
    // curve along.
    return GetTransform().TransformPoint(SegmentAt(pos).Value().XYZ());
}

Vector3 MovementPath::EvaluateTangent(float pos)
{
    const Vector3 local = m_Waypoints.Count() < 2 ? Vector3::Forward : SegmentAt(pos).Derivative().XYZ();
    return GetTransform().TransformDirection(local);
}

Quaternion MovementPath::EvaluateOrientation(float pos)
{
    const Vector3 tangent = EvaluateTangent(pos);
    // A tangent this short gives no usable direction to look in, so the path object's own rotation
    // stands in.
    if (m_Waypoints.IsEmpty() || tangent.SqrMagnitude() < ShortestTangentSquared)
        return GetTransform().Rotation();
    // Multiplied on the right, the roll turns about the direction of travel and not about a world
    // axis. It is interpolated along with the position, in w.
    return Quaternion::LookRotation(tangent, GetTransform().Up()) * RollAroundForward(SegmentAt(pos).Value().w);
}

float MovementPath::GetSpeedFactor(float pos) const
{
    int a = 0, b = 0;
    GetBoundingIndices(pos, a, b);
    // Not blended: the factor of a segment's first waypoint holds for the whole segment, so on an
    // open path of two or more waypoints the last one's factor is not used.
    return m_Waypoints.IsEmpty() ? 0 : m_Waypoints[a].speedFactor;
}

float MovementPath::PathLength()
{
    if (m_Resolution <= 0)
        return 0;
    if (!DistanceCacheIsValid())
        ResamplePath(m_Resolution);
    return m_PathLength;
}

bool MovementPath::DistanceCacheIsValid() const
{
    // A path without segments counts as valid, since there is nothing to sample.
    return MaxPos() == 0 || (m_CachedSampleSteps == m_Resolution && m_CachedSampleSteps > 0);
}

void MovementPath::InvalidateDistanceCache()
{
    m_DistanceToPos.clear();
    m_PosToDistance.clear();
    m_ControlPoints1.clear();
    m_ControlPoints2.clear();
    m_CachedSampleSteps = 0;
    m_PathLength = 0;
}

int MovementPath::SampleCount(float posStep) const
{
    // Rounded because dividing by a step such as 1/10 may land just beside the whole number.
    const int count = Engine::Math::RoundToInt(MaxPos() / posStep);
    if (count > MostSamples)
        throw std::out_of_range("the resolution of path " + Name() + " is too high");
    return count;
}

void MovementPath::ResamplePath(int stepsPerSegment)
{
    // Must come first, as the code below appends to the tables and adds to the length.
    InvalidateDistanceCache();
    const float posStep = 1 / static_cast<float>(std::max(1, stepsPerSegment));
    const int samples = SampleCount(posStep);

    m_PosToDistance.push_back(0);
    Vector3 previous = EvaluatePosition(0);
    for (int i = 1; i <= samples; ++i) {
        // Measured in world space, so the length includes the path object's scale at the time of
        // sampling.
        const Vector3 point = EvaluatePosition(static_cast<float>(i) * posStep);
        m_PathLength += Vector3::Distance(previous, point);
        m_PosToDistance.push_back(m_PathLength);
        previous = point;
    }
    InvertDistances(posStep);
    // Set last: if SampleCount throws, the cache stays invalid and the next request tries again.
    m_CachedSampleSteps = stepsPerSegment;
}

void MovementPath::InvertDistances(float posStep)
{
    const std::size_t samples = m_PosToDistance.size() - 1;
    m_DistanceToPos.push_back(0);
    // Both tables rise, so `above` moves forward and needn't restart. With distances 0, 1, 4 and a
    // step of 0.5, the middle entry seeks distance 2, finds it a third of the way from sample 1 to
    // sample 2, and stores about 0.67.
    for (std::size_t i = 1, above = 1; i <= samples; ++i) {
        const float distance = m_PathLength / static_cast<float>(samples) * static_cast<float>(i);
        // The bound on `above` keeps a distance rounded past the total from running off the table.
        while (above < samples && m_PosToDistance[above] < distance)
            ++above;
        const float share = Engine::Math::InverseLerp(m_PosToDistance[above - 1], m_PosToDistance[above], distance);
        m_DistanceToPos.push_back((share + static_cast<float>(above - 1)) * posStep);
    }
}

void MovementPath::OnDebugDraw()
{
    if (!m_Appearance)
        return;
    const Color color = m_Appearance->pathColor;
    // A resolution of 0 or less still draws, with one step per segment.
    const float posStep = 1 / static_cast<float>(std::max(1, m_Resolution));
    Vector3 lastLeft, lastRight;
    for (int i = 0, samples = SampleCount(posStep); i <= samples; ++i) {
        const float pos = static_cast<float>(i) * posStep;
        const Vector3 center = EvaluatePosition(pos);
        const Vector3 halfRung = EvaluateOrientation(pos) * Vector3::Right * (m_Appearance->width / 2);
        const Vector3 left = center - halfRung, right = center + halfRung;
        Engine::DebugLines::Draw(left, right, color);
        // The first rung has no predecessor to join its sides to.
        if (i > 0) {
            Engine::DebugLines::Draw(lastLeft, left, color);
            Engine::DebugLines::Draw(lastRight, right, color);
        }
        lastLeft = left;
        lastRight = right;
    }
}
