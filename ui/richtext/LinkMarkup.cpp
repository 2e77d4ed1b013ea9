/*
 * Finds links and rich text tags by plain searching, without regular expressions. FindLink tries
 * both link forms at each "<", while StripTags eats the text from the front, and both rely on
 * MatchPair to recognise an opening with its closing tag. Matches and links are views into the
 * caller's text, so they are valid only as long as that text is.
 */
#include "ui/richtext/LinkMarkup.h"

namespace LinkMarkup {
namespace {

constexpr std::size_t Absent = std::string_view::npos;

/// An opening that ends in "=" goes on with a value, up to the next ">".
struct TagPair {
    std::string_view opening;
    std::string_view closing;
};

// The two openings differ in their last character, so at most one form can match at a given place.
constexpr TagPair ShortLink{"<url>", "</url>"};
constexpr TagPair LongLink{"<url=", "</url>"};
constexpr TagPair StyleTags[] = {
    {"<b>", "</b>"}, {"<i>", "</i>"}, {"<size=", "</size>"}, {"<color=", "</color>"}, {"<material=", "</material>"}};

struct Match {
    std::string_view value;
    std::string_view content;
    // Counted from the start of the searched text to just past the closing tag, so it is what a
    // caller skips.
    std::size_t length;
};

// These three match at the start of the text only.

std::optional<Match> MatchPair(std::string_view text, const TagPair& pair)
{
    if (!text.starts_with(pair.opening))
        return std::nullopt;
    // In "<url=7>go</url>" the bracket is at 6 and the closing tag at 9, which gives the value
    // "7", the content "go" and the length 15. The value may be empty, as in "<url=>go</url>".
    const std::size_t bracket = text.find('>');
    const std::size_t closing = bracket == Absent ? Absent : text.find(pair.closing, bracket + 1);
    if (closing == Absent)
        return std::nullopt;
    const std::string_view content = text.substr(bracket + 1, closing - bracket - 1);
    const std::string_view value =
        pair.opening.ends_with('=') ? text.substr(0, bracket).substr(pair.opening.size()) : content;
    return Match{value, content, closing + pair.closing.size()};
}

/// Only the characters "]+[^>" may stand between the name and the bracket, so attributes do not match.
std::optional<Match> MatchQuad(std::string_view text)
{
    constexpr std::string_view Opening = "<quad";
    if (!text.starts_with(Opening))
        return std::nullopt;
    const std::string_view run = text.substr(0, text.find_first_not_of("]+[^>", Opening.size()));
    // The plain "<quad>" ends at its first bracket; otherwise the last bracket in the run counts,
    // so "<quad+>>" goes as a whole. The content is a single letter, so that the tag still counts
    // as one glyph in UIHyperText.
    const std::size_t bracket = run.starts_with("<quad>") ? Opening.size() : run.rfind('>');
    return bracket == Absent ? std::nullopt : std::optional(Match{{}, "q", bracket + 1});
}

std::optional<Match> MatchTag(std::string_view text)
{
    for (const TagPair& pair : StyleTags)
        if (const std::optional<Match> match = MatchPair(text, pair))
            return match;
    return MatchQuad(text);
}

} // namespace

std::optional<Link> FindLink(std::string_view text)
{
    // An opening without a closing tag is passed over, and the search goes on at the next "<".
    for (std::size_t at = text.find('<'); at != Absent; at = text.find('<', at + 1))
        for (const TagPair& form : {ShortLink, LongLink})
            if (const std::optional<Match> match = MatchPair(text.substr(at), form))
                return Link{text.substr(0, at), match->value, match->content, text.substr(at + match->length)};
    return std::nullopt;
}

std::string StripTags(std::string_view text)
{
    std::string stripped;
    // The content of a match is appended without being looked at again, so "<b><i>x</i></b>"
    // becomes "<i>x</i>".
    while (!text.empty()) {
        // Anything that is no tag is copied byte by byte, a lone "<" included; characters of
        // several bytes come out whole because their bytes stay in order.
        const std::optional<Match> match = text.front() == '<' ? MatchTag(text) : std::nullopt;
        stripped += match ? match->content : text.substr(0, 1);
        text.remove_prefix(match ? match->length : 1);
    }
    return stripped;
}

} // namespace LinkMarkup
