#pragma once

#include "engine/core/math/Color.h"

#include <array>

namespace Engine {

/// The diffuse light at a point, by the direction that a surface faces: red, green and blue factors of the terms
/// 1, y, z, x, xy, yz, 3zz - 1, xz and xx - yy.
struct SphericalHarmonics {
    static constexpr int TermCount = 9;

    /// The same light from every side.
    static constexpr SphericalHarmonics Uniform(Color light) { return {{Vector3{light.r, light.g, light.b}}}; }

    std::array<Vector3, TermCount> terms;
};

} // namespace Engine
