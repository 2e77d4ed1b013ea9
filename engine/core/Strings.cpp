/*
 * Parses, cuts, converts and classifies UTF-8 text with ICU's macros and character properties, and
 * keeps no state. Work that goes by character reads through Next and writes through Append, which
 * both put U+FFFD for what they cannot represent. Replace and Split compare bytes instead. The
 * parsers share Parse or ToLower, and both ways trim the text first.
 */
#include "engine/core/Strings.h"

#include <charconv>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>
#include <zlib.h>

namespace Engine::Strings {
namespace {

constexpr char32_t Replacement = 0xFFFD;

/// Decodes the character at `offset` and moves past it.
char32_t Next(std::string_view text, std::size_t& offset)
{
    // Needs `offset` inside the text. It moves on by at least one byte even over malformed input,
    // so the loops that call this come to an end.
    UChar32 character;
    U8_NEXT_OR_FFFD(reinterpret_cast<const std::uint8_t*>(text.data()), offset, text.size(), character);
    return static_cast<char32_t>(character);
}

void Append(std::string& text, char32_t character)
{
    // The macro below checks nothing, so values that UTF-8 cannot encode must be replaced first.
    if (character > UCHAR_MAX_VALUE || U_IS_SURROGATE(character))
        character = Replacement;
    char bytes[U8_MAX_LENGTH];
    std::size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, character);
    text.append(bytes, length);
}

std::string MapCase(std::string_view text, UChar32 (*map)(UChar32))
{
    std::string mapped;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        const char32_t character = Next(text, offset);
        // A malformed sequence is copied byte for byte, so a name that is not UTF-8 survives a
        // change of case.
        if (character == Replacement) // File names need not be UTF-8.
            mapped.append(text.substr(start, offset - start));
        else
            Append(mapped, static_cast<char32_t>(map(static_cast<UChar32>(character))));
    }
    return mapped;
}

template <class Number>
std::optional<Number> Parse(std::string_view text)
{
    text = Trim(text);
    // from_chars takes no plus sign, so one is removed here. "+-5" keeps its plus and so fails.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12px" stops at the "p" and gives none.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

bool InCategories(char32_t character, std::uint32_t mask)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(character)) & mask) != 0;
}

} // namespace

std::optional<int> ParseInt(std::string_view text)
{
    return Parse<int>(text);
}

std::optional<std::uint32_t> ParseUInt(std::string_view text)
{
    return Parse<std::uint32_t>(text);
}

std::optional<std::int64_t> ParseLong(std::string_view text)
{
    return Parse<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text)
{
    return Parse<float>(text);
}

std::optional<bool> ParseBool(std::string_view text)
{
    const std::string word = ToLower(Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

std::string_view Trim(std::string_view text)
{
    // If nothing but white space is found, both stay at the end and the result is empty. For " ab
    // " `first` becomes 1 and `end` 3. The result is a view into the caller's text and must not
    // outlive it.
    std::size_t first = text.size(), end = text.size();
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        if (!IsWhiteSpace(Next(text, offset))) {
            first = std::min(first, start);
            end = offset;
        }
    }
    return text.substr(first, end - first);
}

std::string ToLower(std::string_view text)
{
    return MapCase(text, u_tolower);
}

std::string ToUpper(std::string_view text)
{
    return MapCase(text, u_toupper);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to)
{
    std::string replaced;
    // An empty `from` would match at 0 for ever without moving on. The search resumes behind each
    // match, so inserted text is not searched again: "aaa" with "aa" replaced by "b" gives "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        replaced.append(text.substr(0, at)).append(to);
    return replaced.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    // The separator is one byte, so only an ASCII character makes sense. "a,,b" gives "a", "" and
    // "b"; what follows the last separator is added after the loop.
    for (std::size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1))
        pieces.emplace_back(text.substr(0, at));
    pieces.emplace_back(text);
    return pieces;
}

std::u16string ToUtf16(std::string_view text)
{
    std::u16string units;
    for (const char32_t character : ToUtf32(text)) {
        // Characters above U+FFFF take a surrogate pair: U+1F600 becomes D83D DE00.
        if (U_IS_BMP(character))
            units += static_cast<char16_t>(character);
        else
            units += {U16_LEAD(character), U16_TRAIL(character)};
    }
    return units;
}

std::string FromUtf16(std::u16string_view text)
{
    std::string bytes;
    for (std::size_t offset = 0; offset < text.size();) {
        UChar32 character;
        // Joins a surrogate pair into one character. An unpaired surrogate comes out as it is, and
        // Append replaces it.
        U16_NEXT(text, offset, text.size(), character);
        Append(bytes, static_cast<char32_t>(character));
    }
    return bytes;
}

std::u32string ToUtf32(std::string_view text)
{
    std::u32string characters;
    for (std::size_t offset = 0; offset < text.size();)
        characters += Next(text, offset);
    return characters;
}

std::string FromUtf32(std::u32string_view text)
{
    std::string bytes;
    for (const char32_t character : text)
        Append(bytes, character);
    return bytes;
}

bool IsWhiteSpace(char32_t character)
{
    return u_isUWhiteSpace(static_cast<UChar32>(character));
}

bool IsControl(char32_t character)
{
    return InCategories(character, U_GC_CC_MASK);
}

bool IsSeparator(char32_t character)
{
    // Covers space, line and paragraph separators. A tab is a control character, so it is white
    // space but no separator.
    return InCategories(character, U_GC_Z_MASK);
}

bool IsNumber(char32_t character)
{
    return InCategories(character, U_GC_N_MASK);
}

int NameHash(std::string_view name)
{
    // The cast keeps all 32 bits, so about half of all hashes are negative: "123456789" has CRC
    // 0xCBF43926 and gives -873187034.
    return static_cast<int>(crc32_z(0, reinterpret_cast<const Bytef*>(name.data()), name.size()));
}

} // namespace Engine::Strings
