#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine::Math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float DegreesToRadians = Pi / 180;
inline constexpr float RadiansToDegrees = 180 / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Accepts low > high: a value below `low` gives `low`, any other above `high` gives `high`.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high)
{
    return value < low ? low : value > high ? high : value;
}
/// NaN gives 0.
constexpr float Clamp01(float value)
{
    return value > 0 ? (value < 1 ? value : 1) : 0;
}
constexpr float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t)
{
    return LerpUnclamped(a, b, Clamp01(t));
}
/// Clamped; 0 when a equals b.
constexpr float InverseLerp(float a, float b, float value)
{
    return a == b ? 0 : Clamp01((value - a) / (b - a));
}
/// 1 for zero.
constexpr float Sign(float value)
{
    return value >= 0 ? 1.0f : -1.0f;
}

/// Truncates and saturates; NaN gives 0.
template <class Integer = int>
constexpr Integer ToInt(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    return value == value ? static_cast<Integer>(value) : 0;
}
inline int FloorToInt(float value)
{
    return ToInt(std::floor(value));
}
inline int CeilToInt(float value)
{
    return ToInt(std::ceil(value));
}
/// Ties go to the even neighbour.
inline float Round(float value)
{
    return std::nearbyint(value);
}
inline int RoundToInt(float value)
{
    return ToInt(Round(value));
}
/// 32-bit arithmetic that wraps, for values that scripts or content supply.
constexpr int WrappingAdd(int a, int b)
{
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
constexpr int WrappingSubtract(int a, int b)
{
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}
constexpr int WrappingMultiply(int a, int b)
{
    return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b));
}

bool Approximately(float a, float b);
float MoveTowards(float from, float to, float maxStep);
/// Wraps into [0, length].
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn, in (-180, 180].
float DeltaAngle(float from, float to);
/// A critically damped approach that never overshoots.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime, float maxSpeed = Infinity);

} // namespace Engine::Math
