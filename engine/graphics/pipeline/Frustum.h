#pragma once

#include "engine/core/math/Geometry.h"
#include "engine/core/math/Matrix4.h"

#include <array>

namespace Engine {

/// What a projection can see.
class Frustum {
public:
    explicit Frustum(const Matrix4& worldToClip)
    {
        const auto row = [&](int i) {
            return Vector4{worldToClip.At(i, 0), worldToClip.At(i, 1), worldToClip.At(i, 2), worldToClip.At(i, 3)};
        };
        _planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                   row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    }

    /// May answer true for a box that is just outside a corner.
    bool Touches(const Bounds& box) const
    {
        for (const Vector4& plane : _planes) {
            const Vector3 slope{std::abs(plane.x), std::abs(plane.y), std::abs(plane.z)};
            if (Vector4::Dot(plane, Vector4::From(box.center, 1)) + Vector3::Dot(slope, box.extents) < 0)
                return false;
        }
        return true;
    }

private:
    std::array<Vector4, 6> _planes;
};

} // namespace Engine
