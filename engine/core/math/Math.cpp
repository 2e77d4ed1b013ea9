/*
 * Compares, steps, wraps and smooths single floats. Only SmoothDamp carries anything from call to
 * call, in the caller's velocity.
 */
#include "engine/core/math/Math.h"

#include <algorithm>

namespace Engine::Math {

bool Approximately(float a, float b)
{
    // The floor lets 0 match 0, where the relative part alone is 0 and the strict comparison would
    // fail.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float MoveTowards(float from, float to, float maxStep)
{
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float Repeat(float value, float length)
{
    // Rounding down wraps negatives upwards: -1 with length 360 gives 359. The clamp catches
    // rounding at the ends.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0, length) : 0;
}

float PingPong(float value, float length)
{
    // With length 3, the value 4 is already on its way back and gives 2.
    return length - std::abs(Repeat(value, length * 2) - length);
}

float DeltaAngle(float from, float to)
{
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime, float maxSpeed)
{
    smoothTime = std::max(smoothTime, 1e-4f);
    const float stiffness = 2 / smoothTime;
    const float x = stiffness * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x); // Close to exp(-x).
    const float offset = Clamp(from - to, -maxSpeed * smoothTime, maxSpeed * smoothTime);
    const float push = (velocity + stiffness * offset) * deltaTime;
    velocity = (velocity - stiffness * push) * decay;
    const float next = from - offset + (offset + push) * decay;
    // Returns `next` while it is still short of the target; once past, it lands on `to` and stops.
    if ((to > from) != (next > to))
        return next;
    velocity = 0;
    return to;
}

} // namespace Engine::Math
