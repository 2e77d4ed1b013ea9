#pragma once

#include "engine/core/math/Vector.h"

/// The one stream of uniform random numbers. A seed gives the same numbers on every machine.
namespace Engine::Random {

void Seed(std::uint64_t seed);
/// In [0, 1].
float Value();
/// Both ends included.
float Range(float low, float high);
/// `high` excluded; an empty range gives `low`.
int Range(int low, int high);
Vector2 InsideUnitCircle();
Vector3 InsideUnitSphere();

} // namespace Engine::Random
