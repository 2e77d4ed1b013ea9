#pragma once

#include "engine/core/math/Vector.h"

#include <span>

/// A cubic curve from p0 to p3, whose handles p1 and p2 are offsets from those ends.
class Bezier {
public:
    static constexpr std::size_t PointCount = 4;

    Bezier() = default;
    Bezier(Vector3 start, Vector3 startHandle, Vector3 endHandle, Vector3 end)
    {
        Set(start, startHandle, endHandle, end);
    }

    void Set(Vector3 start, Vector3 startHandle, Vector3 endHandle, Vector3 end);
    /// From the first four; false, with no change, when there are fewer.
    bool Set(std::span<const Vector3> points);
    /// Outside 0 to 1 it extrapolates.
    Vector3 Lerp(float t);
    /// Works the coefficients out again if a point has moved.
    void CheckConstant();
    void SetConstant();

    Vector3 p0, p1, p2, p3;

private:
    Vector3 b0, b1, b2, b3; ///< The points that the coefficients belong to.
    Vector3 A, B, C;        ///< Of t cubed, t squared and t.
};
