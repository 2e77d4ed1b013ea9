/*
 * Draws all its numbers from one process-wide generator, so each draw moves on the sequence that
 * later calls see.
 */
#include "engine/core/Random.h"

#include <random>

namespace Engine::Random {
namespace {

// The generator's output is fixed by the standard; its distributions are not, so they are not used.
std::mt19937_64 generator{std::random_device()()};

std::uint64_t Bits(int count)
{
    // Takes the generator's top bits; `count` must be 1 to 64.
    return generator() >> (64 - count);
}

} // namespace

void Seed(std::uint64_t seed)
{
    generator.seed(seed);
}

float Value()
{
    // A float holds 24 bits exactly, and the divisor is the largest of them, so 1 can come up.
    return static_cast<float>(Bits(24)) / static_cast<float>((1 << 24) - 1);
}

float Range(float low, float high)
{
    return Math::LerpUnclamped(low, high, Value());
}

int Range(int low, int high)
{
    const std::int64_t width = std::int64_t{high} - low;
    // The high half of the product scales the bits to 0..|width| - 1: for 2 to 5, bits of
    // 0x80000000 give offset 1, so 3. A reversed range counts down from `low`.
    const auto offset = static_cast<std::int64_t>((Bits(32) * static_cast<std::uint64_t>(std::abs(width))) >> 32);
    return static_cast<int>(width < 0 ? low - offset : low + offset);
}

Vector2 InsideUnitCircle()
{
    const float angle = Range(0.0f, 2 * Math::Pi);
    // Without the square root, points would crowd at the centre.
    return Vector2{std::cos(angle), std::sin(angle)} * std::sqrt(Value());
}

Vector3 InsideUnitSphere()
{
    for (;;) {
        const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.SqrMagnitude() <= 1)
            return point;
    }
}

} // namespace Engine::Random
