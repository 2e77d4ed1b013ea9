#pragma once

#include "engine/core/math/Vector.h"

namespace Engine {

/// Where text or children sit in a rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The share of the spare room that lies to the left (x) and above (y): 0, 0.5 or 1.
constexpr Vector2 AlignmentOf(TextAnchor anchor)
{
    const int index = Math::Clamp(static_cast<int>(anchor), 0, static_cast<int>(TextAnchor::LowerRight));
    const int column = index % 3, row = index / 3;
    return {static_cast<float>(column) / 2, static_cast<float>(row) / 2};
}

} // namespace Engine
