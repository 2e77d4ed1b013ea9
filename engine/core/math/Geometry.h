/*
 * Defines a rectangle, a box and a ray as plain values. Rect stores a corner and a size, Bounds a
 * center and half a size, so code that has two corners goes through FromMinMax.
 */
#pragma once

#include "engine/core/math/Vector.h"

namespace Engine {

template <class T>
class Type;

/// (x, y) is the corner with the least coordinates.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // The corners are not sorted: a max below min gives a negative size, and Contains is then
    // false for every point.
    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return Min() + Size() / 2; }
    // The far edges are outside, so rectangles side by side do not both claim a point: x = 0 with
    // width 10 holds 0 but not 10.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    static void Describe(Type<Bounds>& type);

    Vector3 center;
    Vector3 extents; ///< Half the size.

    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) / 2, (max - min) / 2}; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2; }
    /// The faces count as inside.
    bool Contains(Vector3 point) const;
    /// The point itself when it is inside.
    Vector3 ClosestPoint(Vector3 point) const;
    void Encapsulate(Vector3 point);
    bool operator==(const Bounds&) const = default;
};

struct Ray {
    static void Describe(Type<Ray>& type);

    Vector3 origin;
    // Need not have unit length, but PointAt measures in multiples of it: direction (0, 0, 2) at
    // distance 3 lies 6 units away.
    Vector3 direction = Vector3::Forward;

    constexpr Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
