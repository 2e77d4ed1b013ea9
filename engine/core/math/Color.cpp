/*
 * Turns HTML colour text into a Color. A name is swapped for its hex form and parsed by a second
 * call of the same function.
 */
#include "engine/core/math/Color.h"

#include "engine/core/Strings.h"

#include <charconv>

namespace Engine {
namespace {

// Names must be in lower case, as the text is lowered before the comparison, and values must start
// with '#', which ends the recursion.
constexpr std::pair<std::string_view, std::string_view> NamedColors[] = {
    {"black", "#000"},    {"white", "#fff"},        {"red", "#f00"},         {"lime", "#0f0"},
    {"blue", "#00f"},     {"yellow", "#ff0"},       {"cyan", "#0ff"},        {"aqua", "#0ff"},
    {"magenta", "#f0f"},  {"fuchsia", "#f0f"},      {"green", "#008000"},    {"grey", "#808080"},
    {"gray", "#808080"},  {"silver", "#c0c0c0"},    {"orange", "#ffa500"},   {"purple", "#800080"},
    {"brown", "#a52a2a"}, {"maroon", "#800000"},    {"navy", "#000080"},     {"olive", "#808000"},
    {"teal", "#008080"},  {"lightblue", "#add8e6"}, {"darkblue", "#00008b"},
};

} // namespace

std::optional<Color> Color::ParseHtml(std::string_view text)
{
    if (!text.starts_with('#')) {
        const std::string lower = Strings::ToLower(text);
        for (const auto& [name, digits] : NamedColors)
            if (name == lower)
                return ParseHtml(digits);
        return std::nullopt;
    }
    text.remove_prefix(1);
    // Five digits count as two a channel and then fail the length check, as does an empty rest.
    const std::size_t width = text.size() > 4 ? 2 : 1;
    if (text.size() != 3 * width && text.size() != 4 * width)
        return std::nullopt;
    Vector4 channels{0, 0, 0, 1};
    for (int channel = 0; !text.empty(); ++channel, text.remove_prefix(width)) {
        unsigned value = 0;
        // Parsing stops at the first character that is no hex digit, so "1g" ends early and is
        // refused.
        if (std::from_chars(text.data(), text.data() + width, value, 16).ptr != text.data() + width)
            return std::nullopt;
        // Both widths reach exactly 1, and a short digit equals its doubled form: 8 / 15 is 0x88 /
        // 255.
        channels[channel] = static_cast<float>(value) / (width == 1 ? 15.0f : 255.0f);
    }
    return From(channels);
}

} // namespace Engine
