#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The two patterns of UIHyperText. Both match across line breaks, and end at the first closing tag.
namespace LinkMarkup {

/// "<url>TEXT</url>" or "<url=VALUE>TEXT</url>", and what lies around it.
struct Link {
    std::string_view before;
    std::string_view value; ///< The text itself in the short form.
    std::string_view text;
    std::string_view after;
};

std::optional<Link> FindLink(std::string_view text);

/// Removes one level of rich text tags: those inside a pair stay. A quad tag without attributes becomes one letter.
std::string StripTags(std::string_view text);

} // namespace LinkMarkup
