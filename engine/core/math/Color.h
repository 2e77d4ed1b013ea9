/*
 * Holds colours as floats for arithmetic, much of it done through Vector4, and as bytes for
 * storage. Float channels may leave the range 0 to 1; they are clamped only on the way into
 * Color32.
 */
#pragma once

#include "engine/core/math/Vector.h"

#include <optional>
#include <string_view>

namespace Engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // Defined after the struct, because a type is incomplete inside its own definition.
    static const Color White, Black, Clear, Gray, Red, Green, Blue, Yellow, Cyan, Magenta;

    /// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a common colour name.
    static std::optional<Color> ParseHtml(std::string_view text);
    static constexpr Color From(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
    static constexpr Color Lerp(Color a, Color b, float t)
    {
        return From(Vector4::Lerp(a.ToVector(), b.ToVector(), t));
    }

    constexpr Vector4 ToVector() const { return {r, g, b, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(Color c) const { return From(ToVector() + c.ToVector()); }
    constexpr Color operator-(Color c) const { return From(ToVector() - c.ToVector()); }
    // Scales alpha as well: Red * 0.5f gives {0.5, 0, 0, 0.5}. WithAlpha can put the old alpha
    // back.
    constexpr Color operator*(float s) const { return From(ToVector() * s); }
    constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    /// Approximate.
    constexpr bool operator==(const Color& c) const { return ToVector() == c.ToVector(); }
};
// These differ in places from the names ParseHtml knows: there "green" is #008000 and "yellow" is
// #ff0.
inline constexpr Color Color::White{1, 1, 1, 1}, Color::Black{0, 0, 0, 1}, Color::Clear{0, 0, 0, 0},
    Color::Gray{0.5f, 0.5f, 0.5f, 1}, Color::Red{1, 0, 0, 1}, Color::Green{0, 1, 0, 1}, Color::Blue{0, 0, 1, 1},
    Color::Yellow{1, 0.92f, 0.016f, 1}, Color::Cyan{0, 1, 1, 1}, Color::Magenta{1, 0, 1, 1};

/// Eight bits a channel, as vertices and pixels hold it.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    static constexpr Color32 From(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;

private:
    // Clamps first, then rounds to the nearest: 0.5 becomes 128, and 1 becomes 255.5, which ToInt
    // holds at 255. NaN gives 0 through Clamp01.
    static constexpr std::uint8_t Byte(float v) { return Math::ToInt<std::uint8_t>(Math::Clamp01(v) * 255 + 0.5f); }
};

} // namespace Engine

using Engine::Color;
