#pragma once

#include "engine/core/math/Vector.h"

namespace Engine {

/// A rotation. Euler angles are degrees, applied about z, then x, then y; positive yaw turns +z toward +x.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static const Quaternion Identity;

    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// The identity for a zero `forward`.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static float Angle(Quaternion a, Quaternion b);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    /// Each in [0, 360).
    Vector3 EulerAngles() const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    /// The identity when zero or not finite.
    Quaternion Normalized() const;

    /// `b` first, then this.
    constexpr Quaternion operator*(Quaternion b) const
    {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Vector3 operator*(Vector3 v) const
    {
        const Vector3 axis{x, y, z};
        const Vector3 twice = Vector3::Cross(axis, v) * 2;
        return v + twice * w + Vector3::Cross(axis, twice);
    }
    /// Approximate.
    constexpr bool operator==(const Quaternion& b) const { return Dot(*this, b) > 0.999999f; }
};
inline constexpr Quaternion Quaternion::Identity{};

} // namespace Engine

using Engine::Quaternion;
