#pragma once

#include "engine/core/Ref.h"

namespace Engine {

template <class T>
class Type;

/// A padding. Its owner notices being given one, not changes to the one that it has.
class RectOffset : public Object {
public:
    static void Describe(Type<RectOffset>& type);

    RectOffset() = default;
    RectOffset(int left, int right, int top, int bottom) : left(left), right(right), top(top), bottom(bottom) {}

    /// Left or top, and right or bottom.
    float Start(int axis) const { return static_cast<float>(axis == 0 ? left : top); }
    float End(int axis) const { return static_cast<float>(axis == 0 ? right : bottom); }
    float Total(int axis) const { return Start(axis) + End(axis); }

    int left = 0, right = 0, top = 0, bottom = 0;
};

} // namespace Engine
