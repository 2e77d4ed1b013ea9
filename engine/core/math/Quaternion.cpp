/*
 * Builds, blends and measures rotations. Lerp and Slerp both end in Blend, and RotateTowards is a
 * Slerp by a share of Angle. Euler and EulerAngles are a pair and must keep the same axis order.
 * Normalized turns unusable lengths into the default quaternion, which stands for no turn.
 */
#include "engine/core/math/Quaternion.h"

#include <numbers>

namespace Engine {
namespace {

// The shares need not add up to 1, since the result is normalized; Slerp relies on this to leave
// out the usual division by a sine.
Quaternion Blend(Quaternion a, float aShare, Quaternion b, float bShare)
{
    // Of the two quaternions of a rotation, take the nearer.
    bShare *= Math::Sign(Quaternion::Dot(a, b));
    return Quaternion{a.x * aShare + b.x * bShare, a.y * aShare + b.y * bShare, a.z * aShare + b.z * bShare,
                      a.w * aShare + b.w * bShare}
        .Normalized();
}

// The axes must be perpendicular and of unit length. Each branch yields the quaternion times a
// common factor, which normalizing removes: the unturned axes give {0, 0, 0, 4}, then {0, 0, 0,
// 1}.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward)
{
    // Built round its largest component, which is the one known most exactly.
    Quaternion q;
    if (right.x + up.y + forward.z > 0)
        q = {up.z - forward.y, forward.x - right.z, right.y - up.x, 1 + right.x + up.y + forward.z};
    else if (right.x >= up.y && right.x >= forward.z)
        q = {1 + right.x - up.y - forward.z, right.y + up.x, right.z + forward.x, up.z - forward.y};
    else if (up.y > forward.z)
        q = {right.y + up.x, 1 + up.y - right.x - forward.z, up.z + forward.y, forward.x - right.z};
    else
        q = {right.z + forward.x, up.z + forward.y, 1 + forward.z - right.x - up.y, right.y - up.x};
    return q.Normalized();
}

float PositiveDegrees(double radians)
{
    constexpr double Noise = 1e-4; // Or a rounding error just below 0 would read as 360.
    const double degrees = radians * 180 / std::numbers::pi;
    // So -90 becomes 270, while -0.00005 becomes 0.
    return static_cast<float>(degrees < -Noise ? degrees + 360 : degrees <= 0 ? 0 : degrees);
}

} // namespace

Quaternion Quaternion::Euler(Vector3 degrees)
{
    // Read from the right: the turn about z comes first, then x, then y.
    return AngleAxis(degrees.y, Vector3::Up) * AngleAxis(degrees.x, Vector3::Right) *
           AngleAxis(degrees.z, Vector3::Forward);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    if (degrees == 0 || axis.Normalized() == Vector3::Zero)
        return {};
    // A quaternion holds the half angle: 180 degrees about the y axis gives {0, 1, 0, 0}, but for
    // rounding.
    const float half = degrees * Math::DegreesToRadians / 2;
    const Vector3 part = axis.Normalized() * std::sin(half);
    return {part.x, part.y, part.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    forward = forward.Normalized();
    const Vector3 right = Vector3::Cross(up, forward).Normalized();
    // With `forward` along `up` there is no sideways direction to build from, so the shortest turn
    // is used and `up` has no say.
    if (right == Vector3::Zero)
        return FromToRotation(Vector3::Forward, forward);
    // Up is worked out afresh, because the given one need not be perpendicular to `forward`.
    return FromAxes(right, Vector3::Cross(forward, right), forward);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    from = from.Normalized();
    to = to.Normalized();
    const float cosine = Vector3::Dot(from, to);
    // Near opposite directions the cross product and 1 + cosine both approach 0, leaving nothing
    // reliable to normalize.
    if (cosine < -0.999999f) {
        // Opposite: any perpendicular axis serves, and the vertical one suits a top-down game.
        const Vector3 helper = std::abs(from.y) < 0.99f ? Vector3::Up : Vector3::Right;
        return AngleAxis(180, helper - Vector3::Project(helper, from));
    }
    const Vector3 axis = Vector3::Cross(from, to);
    // Gives the half angle without trigonometry: for a right angle, axis length and w are both 1
    // and normalize to 0.707, the sine and cosine of 45 degrees.
    return Quaternion{axis.x, axis.y, axis.z, 1 + cosine}.Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    t = Math::Clamp01(t);
    return Blend(a, 1 - t, b, t);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    const float cosine = std::abs(Dot(a, b));
    // Rotations less than about 3.6 degrees apart are blended linearly, as their sines get too
    // small to divide up well. The negated test sends NaN this way too.
    if (!(cosine < 0.9995f))
        return Lerp(a, b, t);
    t = Math::Clamp01(t);
    const float angle = std::acos(cosine);
    return Blend(a, std::sin((1 - t) * angle), b, std::sin(t * angle));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees)
{
    const float angle = Angle(from, to);
    // A share above 1 is clamped, so the turn ends at `to`: 30 of 90 degrees is a third, 120 of 90
    // the whole. The test for 0 avoids the division.
    return angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    const float cosine = std::abs(Dot(a, b));
    // Rotations within about 0.16 degrees count as equal, which also keeps a cosine rounded above
    // 1 away from acos.
    return cosine > 0.999999f ? 0 : 2 * std::acos(cosine) * Math::RadiansToDegrees;
}

Vector3 Quaternion::EulerAngles() const
{
    const double qx = x, qy = y, qz = z, qw = w;
    const double xx = qx * qx, yy = qy * qy, zz = qz * qz, ww = qw * qw;
    // Catches NaN as well as the zero quaternion before the division.
    if (!(xx + yy + zz + ww > 0))
        return {};
    // Dividing by the squared length lets a quaternion that is not normalized give the right
    // angles; atan2 needs only ratios.
    const double sinePitch = 2 * (qw * qx - qy * qz) / (xx + yy + zz + ww);
    // Looking straight up or down, yaw and roll are one turn: it is given as yaw.
    if (std::abs(sinePitch) > 0.9999999)
        return {sinePitch > 0 ? 90.0f : 270.0f, PositiveDegrees(std::atan2(2 * (qw * qy - qx * qz), ww + xx - yy - zz)),
                0};
    // Pitch stays within 90 degrees of level, so angles may return as another triple for the same
    // rotation: Euler of (120, 0, 0) reads as about (60, 180, 180).
    return {PositiveDegrees(std::asin(sinePitch)),
            PositiveDegrees(std::atan2(2 * (qx * qz + qw * qy), ww - xx - yy + zz)),
            PositiveDegrees(std::atan2(2 * (qx * qy + qw * qz), ww - xx + yy - zz))};
}

Quaternion Quaternion::Normalized() const
{
    const float length = std::sqrt(Dot(*this, *this));
    // Zero, subnormal, infinite and NaN lengths all fail this test.
    return std::isnormal(length) ? Quaternion{x / length, y / length, z / length, w / length} : Quaternion{};
}

} // namespace Engine
