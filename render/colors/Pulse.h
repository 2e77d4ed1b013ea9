#pragma once

#include "engine/core/math/Math.h"

/// Bounces from `low` up to `high` and back, `frequency` times a second.
inline float Pulse(float low, float high, float frequency, float seconds)
{
    return Engine::Math::LerpUnclamped(low, high, std::abs(std::sin(frequency * seconds * Engine::Math::Pi)));
}
