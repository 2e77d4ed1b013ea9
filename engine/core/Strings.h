#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// Texts are UTF-8. Nothing here depends on the locale.
namespace Engine::Strings {

/// One value of a composite format.
struct Argument {
    Argument() = default;
    Argument(bool flag) : value(flag) {}
    Argument(float number) : value(number) {}
    Argument(double number) : value(number) {}
    template <class T>
    requires std::integral<T> || std::is_enum_v<T> Argument(T number) : value(static_cast<std::int64_t>(number)) {}
    Argument(std::string text) : value(std::move(text)) {}
    Argument(std::string_view text) : value(std::string(text)) {}
    Argument(const char* text) : value(std::string(text)) {}

    std::variant<std::string, bool, std::int64_t, float, double> value;
};

/// Composite formatting: "{index[,width][:format]}", with "{{" and "}}" for braces. Number formats: Dn, Fn, Nn, Pn,
/// Xn, G, and pictures such as "0.00" or "#,##0.#". Booleans are "True" and "False". Throws on a bad format.
std::string FormatWith(std::string_view format, std::span<const Argument> arguments);
template <class... Values>
std::string Format(std::string_view format, const Values&... values)
{
    const Argument arguments[] = {Argument(values)..., Argument()};
    return FormatWith(format, {arguments, sizeof...(values)});
}
/// One value, by default as "{0}" gives it: a float with up to 7 significant digits, a double with up to 15.
std::string ToString(const Argument& value, std::string_view format = {});

/// White space around the value and a leading sign are allowed; anything else, or overflow, gives none.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::uint32_t> ParseUInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

/// Removes Unicode white space from both ends.
std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
/// Keeps empty pieces, so the answer is never empty.
std::vector<std::string> Split(std::string_view text, char separator);

/// In all four, malformed input and unpaired surrogates become U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);
std::u32string ToUtf32(std::string_view text);
std::string FromUtf32(std::u32string_view text);

bool IsWhiteSpace(char32_t character);
bool IsControl(char32_t character);
bool IsSeparator(char32_t character);
/// Any Unicode number category.
bool IsNumber(char32_t character);

/// The CRC-32 of the bytes. Animators know states and parameters by it.
int NameHash(std::string_view name);

} // namespace Engine::Strings
