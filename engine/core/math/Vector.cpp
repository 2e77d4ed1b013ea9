/*
 * Works out angles, projections, limits and gradual turns for vectors. The Vector2 functions lift
 * their arguments to z = 0 and reuse the Vector3 ones, while turning a direction is handed to
 * Quaternion. Vectors too short to have a direction take a path of their own, so no length of zero
 * is divided by.
 */
#include "engine/core/math/Vector.h"

#include "engine/core/math/Quaternion.h"

#include <algorithm>

namespace Engine {

float Vector2::Angle(Vector2 from, Vector2 to)
{
    return Vector3::Angle(Vector3::From(from), Vector3::From(to));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to)
{
    // The 2D cross product gives the side: from (1, 0) to (0, 1) it is 1, so the result is +90.
    return Angle(from, to) * Math::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength)
{
    return Vector3::ClampMagnitude(Vector3::From(v), maxLength).XY();
}

Vector3 Vector3::Min(Vector3 a, Vector3 b)
{
    // Works per component, so the result may be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
    // 0).
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

float Vector3::Angle(Vector3 from, Vector3 to)
{
    const float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    // Negated so that a NaN length returns 0 too.
    if (!(lengths >= 1e-15f))
        return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    return std::acos(Math::Clamp(Dot(from, to) / lengths, -1, 1)) * Math::RadiansToDegrees;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onto)
{
    const Vector3 direction = onto.Normalized();
    return direction * Dot(v, direction);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength)
{
    return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
}

Vector3 Vector3::MoveTowards(Vector3 from, Vector3 to, float maxDistance)
{
    const float distance = Distance(from, to);
    // Returning `to` itself prevents overshoot, and the zero test keeps the division valid even
    // for a negative maxDistance.
    return distance == 0 || distance <= maxDistance ? to : from + (to - from) / distance * maxDistance;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t)
{
    if (a.Normalized() == Zero || b.Normalized() == Zero)
        return Lerp(a, b, t);
    // Slerp starts from the identity, so t picks a share of the whole turn: (2, 0, 0) to (0, 4, 0)
    // at 0.5 points halfway between them with length 3.
    const Quaternion turn = Quaternion::Slerp({}, Quaternion::FromToRotation(a, b), t);
    return turn * a.Normalized() * Math::Lerp(a.Magnitude(), b.Magnitude(), t);
}

Vector3 Vector3::RotateTowards(Vector3 from, Vector3 to, float maxRadians, float maxLengthChange)
{
    if (from.Normalized() == Zero || to.Normalized() == Zero)
        return MoveTowards(from, to, maxLengthChange);
    // Quaternion takes its limit in degrees, hence the conversion.
    const Quaternion turn =
        Quaternion::RotateTowards({}, Quaternion::FromToRotation(from, to), maxRadians * Math::RadiansToDegrees);
    return turn * from.Normalized() * Math::MoveTowards(from.Magnitude(), to.Magnitude(), maxLengthChange);
}

} // namespace Engine
