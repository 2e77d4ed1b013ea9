/*
 * Turns text into valid UTF-8 by a round trip through UTF-32 and splits it into lines. The byte
 * conversions and Lines all go through ConvertToUtf8.
 */
#include "foundation/files/StringUtil.h"

#include "engine/core/Strings.h"

namespace StringUtil {

namespace Strings = Engine::Strings;

std::string ByteToString(Engine::ByteSpan bytes)
{
    return ConvertToUtf8(Engine::AsText(bytes));
}

Engine::Bytes StringToByte(std::string_view text)
{
    const std::string valid = ConvertToUtf8(text);
    return {valid.begin(), valid.end()};
}

std::string ConvertToUtf8(std::string_view text)
{
    return Strings::FromUtf32(Strings::ToUtf32(text));
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return text.starts_with(mark) ? text.substr(mark.size()) : text;
}

std::vector<std::string> Lines(std::string_view text)
{
    const std::string decoded = ConvertToUtf8(WithoutByteOrderMark(text));
    // "a\r\n\r\nb" becomes "a\n\nb" and splits into "a", "" and "b"; the erase then leaves "a" and
    // "b".
    std::vector<std::string> lines = Strings::Split(Strings::Replace(decoded, "\r\n", "\n"), '\n');
    std::erase(lines, "");
    return lines;
}

} // namespace StringUtil
