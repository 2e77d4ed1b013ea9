#pragma once

#include "engine/core/math/Quaternion.h"

namespace Kestrix {

/// Makes a value from content safe to divide by.
constexpr float AsDivisor(float value)
{
    constexpr float Smallest = 1e-5f;
    return value > Smallest ? value : Smallest;
}

/// For counters that scripts may have set to anything.
constexpr void CountUp(int& counter)
{
    counter = Engine::Math::WrappingAdd(counter, 1);
}

/// Looks along the ground.
inline Quaternion LookLevel(Vector3 from, Vector3 to)
{
    return Quaternion::LookRotation((to - from).WithY(0));
}

inline Quaternion Yaw(float degrees)
{
    return Quaternion::Euler(0, degrees, 0);
}

} // namespace Kestrix
