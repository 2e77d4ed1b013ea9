#pragma once

#include "engine/core/math/Color.h"

#include <vector>

namespace Engine {

template <class T>
class Type;

/// Colours over 0..1. Colour and alpha have keys of their own, each in rising time; both hold their end values.
struct Gradient {
    struct ColorKey {
        static void Describe(Type<ColorKey>& type);

        Color color = Color::White;
        float time = 0;
    };
    struct AlphaKey {
        static void Describe(Type<AlphaKey>& type);

        float alpha = 1;
        float time = 0;
    };

    static void Describe(Type<Gradient>& type);

    Color Evaluate(float time) const;

    std::vector<ColorKey> colorKeys{{Color::White, 0}, {Color::White, 1}};
    std::vector<AlphaKey> alphaKeys{{1, 0}, {1, 1}};
};

} // namespace Engine
