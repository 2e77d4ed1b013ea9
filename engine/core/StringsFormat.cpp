/*
 * Turns values into text by composite formats, rounding numbers in decimal rather than in binary.
 * FormatWith copies the literal text and hands each placeholder to FormatItem, which reads index
 * and width and pads what ToString gives. ToString chooses by the type held and passes numbers on
 * as a Decimal to FormatNumber. That serves the formats made of a letter and a precision, and
 * leaves others to FormatPicture. Refuse throws for what cannot be read.
 */
#include "engine/core/Strings.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <stdexcept>

namespace Engine::Strings {
namespace {

// 0.1f widens to the double 0.10000000149, and seven digits bring back 0.1.
constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;
// The largest 64-bit integer has 19 digits, so by default no whole number is rounded or gets an
// exponent.
constexpr int IntegerDigits = 19;
constexpr int WidestField = 999;

[[noreturn]] void Refuse(std::string_view format, std::string_view reason)
{
    throw std::invalid_argument(fmt::format("Bad format \"{}\": {}", format, reason));
}

/// A number as the decimal digits that its type can vouch for. Rounding these, half away from zero, makes 0.125 and
/// 2.675 round up as a reader expects.
class Decimal {
public:
    // The sign is cut from the text, since negating the lowest 64-bit value would overflow.
    explicit Decimal(std::int64_t value) : _negative(value < 0), _digits(fmt::format("{}", value))
    {
        _digits.erase(0, _negative ? 1 : 0);
        _point = static_cast<int>(_digits.size());
        Normalise();
    }
    Decimal(double value, int precision) : _negative(value < 0)
    {
        // Scientific form gives exactly `precision` digits, the first before the point: 1234.5
        // with 7 gives "1.234500e+03", so the digits are 1234500 and `_point` is 4. The value must
        // be finite, or there is no exponent to read.
        const std::string text = fmt::format("{:.{}e}", std::abs(value), precision - 1);
        const std::size_t exponent = text.find('e');
        _digits = Replace(text.substr(0, exponent), ".", "");
        _point = std::stoi(text.substr(exponent + 1)) + 1;
        Normalise();
    }

    void TimesHundred() { _point += _digits.empty() ? 0 : 2; }

    std::string Fixed(int leastWhole, int leastDecimals, int mostDecimals, bool grouped)
    {
        // Rounding comes before the sign is written, because it may leave zero, which has none:
        // -0.001 with two decimals gives "0.00".
        Keep(_point + mostDecimals);
        std::string text = _negative ? "-" : "";
        for (int place = std::max(_point, leastWhole); place > 0; --place) {
            text += At(_point - place);
            // A comma follows each digit that has a multiple of three whole digits after it:
            // 1234567 gets them after places 7 and 4.
            if (grouped && place > 1 && place % 3 == 1)
                text += ',';
        }
        // At gives zeros outside the stored digits, which fills both the padding and the gap after
        // the point: 0.05 is "5" with `_point` -1, so two decimals, "0" and "5".
        const int decimals = std::max(static_cast<int>(_digits.size()) - _point, leastDecimals);
        for (int place = 0; place < decimals; ++place)
            text.append(place == 0 ? "." : "").push_back(At(_point + place));
        return text;
    }

    std::string General(int precision)
    {
        Keep(precision);
        const int exponent = _point - 1;
        // Exponents from -4 to `precision` - 1 are written plainly: 0.0001 stays, while 0.00001
        // becomes "1E-05". The five extra decimals leave room for the leading zeros, so nothing is
        // rounded twice.
        if (_digits.empty() || (exponent > -5 && exponent < precision))
            return Fixed(1, 0, precision + 5, false);
        _point = 1;
        return Fixed(1, 0, precision, false) + fmt::format("E{:+03}", exponent);
    }

private:
    char At(int index) const { return index >= 0 && index < static_cast<int>(_digits.size()) ? _digits[index] : '0'; }

    // Rounds to the first `count` digits by looking at the next one alone. A negative count leaves
    // zero.
    void Keep(int count)
    {
        if (count >= static_cast<int>(_digits.size()))
            return;
        const bool up = At(count) >= '5';
        _digits.resize(std::max(count, 0));
        if (up) {
            // Trailing nines carry into the digit before them. If all were nines, a new leading
            // digit moves the point: 9.99 to two digits becomes "1" with `_point` 2, which is 10.
            _digits.erase(_digits.find_last_not_of('9') + 1);
            if (_digits.empty()) {
                _digits.push_back('0');
                ++_point;
            }
            ++_digits.back();
        }
        Normalise();
    }

    // Keeps one form for each value: no trailing zeros, and zero as no digits, point 0 and no
    // minus sign.
    void Normalise()
    {
        _digits.erase(_digits.find_last_not_of('0') + 1);
        if (_digits.empty()) {
            _point = 0;
            _negative = false;
        }
    }

    bool _negative;
    // The digits read as a fraction, times ten to the power `_point`: 12.5 is "125" with 2.
    std::string _digits;
    int _point = 0; ///< How many of the digits stand before the decimal point.
};

std::string FormatPicture(Decimal number, std::string_view format)
{
    const std::size_t first = format.find_first_of("0#.");
    // Without a digit place the format is plain text, and the number does not show.
    if (format.find_first_of("0#") == format.npos)
        return std::string(format);
    // What stands before the first place and after the last is literal: "$#,##0.00" splits into
    // "$" and "#,##0.00", and 1234.5 gives "$1,234.50".
    const std::size_t end = format.find_last_of("0#") + 1;
    const std::string_view picture = format.substr(first, end - first);
    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view decimals = picture.substr(std::min(whole.size() + 1, picture.size()));
    // The sign itself stays in the literal text: 0.25 with "0%" gives "25%".
    if (format.find('%') != format.npos)
        number.TimesHundred();
    const auto zeros = [](std::string_view part) { return static_cast<int>(std::ranges::count(part, '0')); };
    // "0" forces a digit and "#" only allows one, so "0.0#" shows one or two decimals.
    std::string digits =
        number.Fixed(zeros(whole), zeros(decimals), static_cast<int>(decimals.size()), whole.find(',') != whole.npos);
    // Literal text goes behind the minus: -5 with "$0" gives "-$5".
    digits.insert(digits.starts_with('-') ? 1 : 0, format.substr(0, first));
    return digits.append(format.substr(end));
}

std::string FormatNumber(Decimal number, int typeDigits, const std::optional<std::int64_t>& whole,
                         std::string_view format)
{
    if (format.empty())
        return number.General(typeDigits);
    // A letter with at most two digits, such as "F2"; anything else is taken as a picture.
    const bool isStandard = std::isalpha(static_cast<unsigned char>(format[0])) && format.size() <= 3 &&
                            format.find_first_not_of("0123456789", 1) == format.npos;
    if (!isStandard)
        return FormatPicture(number, format);

    const std::optional<int> precision = ParseInt(format.substr(1));
    const int decimals = precision.value_or(2);
    const char letter = static_cast<char>(std::toupper(format[0]));
    if ((letter == 'D' || letter == 'X') && !whole)
        Refuse(format, "it needs a whole number");
    switch (letter) {
    case 'D': return number.Fixed(std::max(precision.value_or(1), 1), 0, 0, false);
    case 'X': {
        const bool fitsInt = *whole == static_cast<int>(*whole);
        // A value that fits an int shows its 32-bit pattern, so -1 gives eight f's and not
        // sixteen.
        const std::uint64_t bits = fitsInt ? static_cast<std::uint32_t>(*whole) : static_cast<std::uint64_t>(*whole);
        const std::string text = fmt::format("{:0{}x}", bits, std::max(precision.value_or(1), 1));
        return format[0] == 'X' ? ToUpper(text) : text;
    }
    case 'F': return number.Fixed(1, decimals, decimals, false);
    case 'N': return number.Fixed(1, decimals, decimals, true);
    case 'P': number.TimesHundred(); return number.Fixed(1, decimals, decimals, true) + " %";
    // "G" and "G0" both mean the type's own number of digits.
    case 'G': return number.General(precision.value_or(0) > 0 ? *precision : typeDigits);
    default: Refuse(format, "there is no such number format");
    }
}

std::string FormatReal(double value, int typeDigits, std::string_view format)
{
    // Must come before a Decimal is made, which takes finite values only. The format is ignored
    // here.
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    // Scripts have one kind of number, so a whole one serves for the integer formats.
    const bool isWhole = value == std::trunc(value) && std::abs(value) < 1e15;
    // Below the bound the cast cannot overflow. With a fraction there is no whole value, and "D"
    // and "X" refuse.
    const auto whole = isWhole ? std::optional(static_cast<std::int64_t>(value)) : std::nullopt;
    return FormatNumber(Decimal(value, typeDigits), typeDigits, whole, format);
}

std::string FormatItem(std::string_view format, std::string_view item, std::span<const Argument> arguments)
{
    // "0,8:F2" splits into index 0, width 8 and format "F2".
    const std::string_view head = item.substr(0, item.find(':'));
    const std::size_t comma = head.find(',');
    const std::optional<int> index = ParseInt(head.substr(0, comma));
    // No comma means no padding, while a width that cannot be read is refused below.
    const std::optional<int> width = comma == head.npos ? 0 : ParseInt(head.substr(comma + 1));
    if (!index || !width || *width < -WidestField || *width > WidestField)
        Refuse(format, fmt::format("{{{}}} is not a placeholder", item));
    if (*index < 0 || *index >= std::ssize(arguments))
        Refuse(format, fmt::format("there is no value number {}", *index));

    const std::string text = ToString(arguments[*index], item.substr(std::min(head.size() + 1, item.size())));
    if (*width == 0)
        return text;
    // Width counts UTF-16 units, so a character above U+FFFF counts twice. Longer text is not cut.
    // A positive width aligns right, a negative one left.
    const std::string padding(std::max<std::ptrdiff_t>(std::abs(*width) - std::ssize(ToUtf16(text)), 0), ' ');
    return *width < 0 ? text + padding : padding + text;
}

} // namespace

std::string ToString(const Argument& argument, std::string_view format)
{
    // Strings and booleans pay no heed to the format.
    if (const auto* text = std::get_if<std::string>(&argument.value))
        return *text;
    if (const auto* flag = std::get_if<bool>(&argument.value))
        return *flag ? "True" : "False";
    if (const auto* whole = std::get_if<std::int64_t>(&argument.value))
        return FormatNumber(Decimal(*whole), IntegerDigits, *whole, format);
    if (const auto* single = std::get_if<float>(&argument.value))
        return FormatReal(*single, FloatDigits, format);
    return FormatReal(std::get<double>(argument.value), DoubleDigits, format);
}

std::string FormatWith(std::string_view format, std::span<const Argument> arguments)
{
    std::string text;
    for (std::size_t at = 0; at < format.size(); ++at) {
        const char character = format[at];
        if (character != '{' && character != '}') {
            text += character;
        } else if (at + 1 < format.size() && format[at + 1] == character) {
            // A doubled brace writes one and skips the other.
            text += format[at++];
        } else {
            // The placeholder ends at the nearest closing brace, so its format cannot contain one.
            // "{{{0}}}" with 5 gives "{5}".
            const std::size_t end = format.find('}', at);
            if (character == '}' || end == format.npos)
                Refuse(format, "a brace has no partner");
            text += FormatItem(format, format.substr(at + 1, end - at - 1), arguments);
            at = end;
        }
    }
    return text;
}

} // namespace Engine::Strings
