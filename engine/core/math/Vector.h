/*
 * Provides float vectors of two, three and four components and an integer pair, all plain values
 * that start at zero. The float types compare with a tolerance, the integer pair exactly. Short
 * arithmetic is constexpr and defined here, while the larger operations on Vector2 and Vector3 are
 * only declared. Lengths build on SqrMagnitude, and Normalized gives zero for a vector too short
 * to have a direction, so callers can test its result for zero.
 */
#pragma once

#include "engine/core/math/Math.h"

namespace Engine {

/// Vectors closer than this squared distance are equal.
inline constexpr float VectorEqualityLimit = 1e-10f;
/// A vector shorter than this normalises to zero.
inline constexpr float ShortestDirection = 1e-5f;

struct Vector2 {
    float x = 0, y = 0;

    // Only declared here because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector2 Zero, One, Up, Right;

    // There is no range check: any index but 0 means y.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr Vector2 operator+(Vector2 b) const { return {x + b.x, y + b.y}; }
    constexpr Vector2 operator-(Vector2 b) const { return {x - b.x, y - b.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Does not check for zero, so the caller must, as Normalized does with the length.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    // Takes b by value, so `v += v` reads the old value throughout. The other compound operators
    // also go through their binary forms.
    constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    /// Approximate.
    constexpr bool operator==(const Vector2& b) const { return (*this - b).SqrMagnitude() < VectorEqualityLimit; }

    // Enough for comparing lengths without a square root, provided the limit is squared too.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A NaN length fails the comparison as well and gives zero. (3, 4) has length 5 and becomes
    // (0.6, 0.8).
    Vector2 Normalized() const { return Magnitude() > ShortestDirection ? *this / Magnitude() : Vector2{}; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // The product per component; use Dot for the scalar one.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Clamping t keeps the result between a and b: from (0, 0) to (10, 20), 0.25 gives (2.5, 5)
    // and 1.5 gives the same as 1.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Math::Clamp01(t); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static float Angle(Vector2 from, Vector2 to);
    /// Counter-clockwise is positive.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
};
inline constexpr Vector2 Vector2::Zero{0, 0}, Vector2::One{1, 1}, Vector2::Up{0, 1}, Vector2::Right{1, 0};

/// x right, y up, z forward. Angles are degrees.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    static const Vector3 Zero, One, Up, Down, Right, Left, Forward, Back;

    // Places a 2D vector in the plane z = 0 unless told otherwise; XY drops z again.
    static constexpr Vector3 From(Vector2 v, float z = 0) { return {v.x, v.y, z}; }
    constexpr Vector2 XY() const { return {x, y}; }
    // Returns a changed copy and leaves this vector as it was, like WithY and WithZ.
    constexpr Vector3 WithX(float value) const { return {value, y, z}; }
    constexpr Vector3 WithY(float value) const { return {x, value, z}; }
    constexpr Vector3 WithZ(float value) const { return {x, y, value}; }

    // Any index other than 0 or 1 means z, negative ones included.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr Vector3 operator+(Vector3 b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Vector3 operator-(Vector3 b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    /// Approximate.
    constexpr bool operator==(const Vector3& b) const { return (*this - b).SqrMagnitude() < VectorEqualityLimit; }

    // Equality applies this to the difference, so the tolerance is absolute, about 1e-5 in
    // distance. Near 1000 neighbouring floats are already about 6e-5 apart, which makes the
    // comparison effectively exact there.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const
    {
        const float length = Magnitude();
        // The strict comparison sends a length of exactly ShortestDirection, or NaN, to zero.
        return length > ShortestDirection ? *this / length : Vector3{};
    }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both, and zero for parallel vectors. Order matters: Right with Up gives
    // Forward, while Up with Right gives Back.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // A t outside 0 to 1 carries on along the line: from x = 0 to x = 10, 1.5 gives 15.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }
    // `normal` must have unit length, or the correction is scaled by its squared length. (1, -1,
    // 0) against Up has a dot product of -1, so 2 * Up is added, giving (1, 1, 0).
    static constexpr Vector3 Reflect(Vector3 v, Vector3 normal) { return v + normal * (-2 * Dot(normal, v)); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    /// 0 when either is zero.
    static float Angle(Vector3 from, Vector3 to);
    // Positive when the cross product of `from` and `to` points to the same side as `axis`; only
    // the direction of `axis` matters, not its length.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // The length of `onto` has no effect: (3, 4, 0) onto (10, 0, 0) gives (3, 0, 0). A zero `onto`
    // gives zero.
    static Vector3 Project(Vector3 v, Vector3 onto);
    // Squares are compared, which loses the sign, so maxLength must not be negative. (3, 4, 0)
    // limited to 2.5 becomes (1.5, 2, 0).
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // A negative maxDistance moves away from `to`, unless the two points already coincide.
    static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDistance);
    /// Turns the direction and blends the length.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    /// The turn is in radians.
    static Vector3 RotateTowards(Vector3 from, Vector3 to, float maxRadians, float maxLengthChange);
};
inline constexpr Vector3 Vector3::Zero{0, 0, 0}, Vector3::One{1, 1, 1}, Vector3::Up{0, 1, 0}, Vector3::Down{0, -1, 0},
    Vector3::Right{1, 0, 0}, Vector3::Left{-1, 0, 0}, Vector3::Forward{0, 0, 1}, Vector3::Back{0, 0, -1};

// Equality and Dot take w into account like the other three components.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    static constexpr Vector4 From(Vector3 v, float w = 0) { return {v.x, v.y, v.z, w}; }
    // Drops w without dividing by it.
    constexpr Vector3 XYZ() const { return {x, y, z}; }
    // Any index outside 0 to 2 means w.
    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr Vector4 operator+(Vector4 b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
    constexpr Vector4 operator-(Vector4 b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    /// Approximate.
    constexpr bool operator==(const Vector4& b) const { return Dot(*this - b, *this - b) < VectorEqualityLimit; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Math::Clamp01(t); }
};

// Whole numbers need no tolerance, so equality compares both members exactly.
struct Vector2Int {
    int x = 0, y = 0;
    bool operator==(const Vector2Int&) const = default;
};

} // namespace Engine

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;
