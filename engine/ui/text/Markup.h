#pragma once

#include "engine/core/math/Color.h"

#include <string_view>
#include <vector>

namespace Engine {

/// What the tags around a character make of it.
struct TextStyle {
    bool bold = false;
    bool italic = false;
    std::optional<float> size;
    std::optional<Color32> color;
};

struct StyledCharacter {
    char32_t code = 0;
    int source = 0; ///< Its index in the text with the tags.
    TextStyle style;
};

/// Takes out the tags b, i, size, color and material, and turns a quad tag into a filled square. A tag that is unknown,
/// has a bad value or has no partner stays as plain characters, as do all without `richText`.
std::vector<StyledCharacter> ParseMarkup(std::u32string_view text, bool richText);

} // namespace Engine
