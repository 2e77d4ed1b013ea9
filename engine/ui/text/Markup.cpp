#include "engine/ui/text/Markup.h"

#include "engine/core/Strings.h"
#include "engine/ui/text/TextGenerator.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {

enum Kind { Bold, Italic, Size, Colour, Material, Quad, KindCount };
constexpr std::array<std::string_view, KindCount> TagNames{"b", "i", "size", "color", "material", "quad"};
constexpr char32_t FilledSquare = U'\u25A0';

struct Tag {
    int begin = 0, end = 0;
    Kind kind = Bold;
    bool closes = false;
    bool counts = false; ///< It has its partner, or needs none.
    TextStyle change;
};

std::string_view Unquoted(std::string_view value)
{
    const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

/// `rest` is what follows the name. False when it does not suit the tag.
bool ReadValue(Tag& tag, std::string_view rest)
{
    const std::string_view value = rest.starts_with('=') ? Unquoted(rest.substr(1)) : "";
    switch (tag.kind) {
    case Bold: tag.change.bold = true; return rest.empty();
    case Italic: tag.change.italic = true; return rest.empty();
    case Size:
        if (const std::optional<float> size = Strings::ParseFloat(value); size && *size > 0)
            tag.change.size = Math::Clamp(*size, 1, LargestFontSize);
        return tag.change.size.has_value();
    case Colour:
        if (const std::optional<Color> color = Color::ParseHtml(value))
            tag.change.color = Color32::From(*color);
        return tag.change.color.has_value();
    case Material: return rest.starts_with('=');
    default: return !rest.starts_with('=');
    }
}

std::optional<Tag> ReadTag(std::u32string_view text, std::size_t begin)
{
    const std::size_t close = text.find_first_of(U"<>", begin + 1);
    if (close == text.npos || text[close] != U'>')
        return std::nullopt;
    const bool closes = text[begin + 1] == U'/';
    const std::size_t first = begin + 1 + closes;
    const std::string inside = Strings::FromUtf32(text.substr(first, close - first));
    const std::string_view name = std::string_view(inside).substr(0, inside.find_first_of("= "));
    const auto kind = static_cast<Kind>(std::find(TagNames.begin(), TagNames.end(), name) - TagNames.begin());
    if (kind == KindCount)
        return std::nullopt;

    Tag tag{static_cast<int>(begin), static_cast<int>(close) + 1, kind, closes, kind == Quad};
    const std::string_view rest = std::string_view(inside).substr(name.size());
    if (closes ? kind == Quad || !rest.empty() : !ReadValue(tag, rest))
        return std::nullopt;
    return tag;
}

/// A closing tag takes the nearest open one of its kind; those opened since then stay without a partner.
void PairUp(std::vector<Tag>& tags)
{
    std::vector<Tag*> open;
    std::array<int, KindCount> openCounts{};
    for (Tag& tag : tags) {
        if (!tag.closes && tag.kind != Quad) {
            open.push_back(&tag);
            ++openCounts[tag.kind];
        }
        while (tag.closes && !tag.counts && openCounts[tag.kind] > 0) {
            Tag& last = *open.back();
            open.pop_back();
            --openCounts[last.kind];
            last.counts = tag.counts = last.kind == tag.kind;
        }
    }
}

std::vector<Tag> FindTags(std::u32string_view text)
{
    std::vector<Tag> tags;
    for (std::size_t i = text.find(U'<'); i != text.npos; i = text.find(U'<', i + 1))
        if (const std::optional<Tag> tag = ReadTag(text, i))
            tags.push_back(*tag);
    PairUp(tags);
    std::erase_if(tags, [](const Tag& tag) { return !tag.counts; });
    return tags;
}

TextStyle Changed(const TextStyle& style, const TextStyle& change)
{
    return {style.bold || change.bold, style.italic || change.italic, change.size ? change.size : style.size,
            change.color ? change.color : style.color};
}

} // namespace

std::vector<StyledCharacter> ParseMarkup(std::u32string_view text, bool richText)
{
    std::vector<StyledCharacter> characters;
    characters.reserve(text.size());
    std::vector<TextStyle> styles(1);
    int next = 0;
    const auto copyUpTo = [&](int end) {
        for (; next < end; ++next)
            characters.push_back({text[next], next, styles.back()});
    };
    for (const Tag& tag : richText ? FindTags(text) : std::vector<Tag>()) {
        copyUpTo(tag.begin);
        if (tag.kind == Quad)
            characters.push_back({FilledSquare, tag.begin, styles.back()});
        else if (tag.closes)
            styles.pop_back();
        else
            styles.push_back(Changed(styles.back(), tag.change));
        next = tag.end;
    }
    copyUpTo(static_cast<int>(text.size()));
    return characters;
}

} // namespace Engine
