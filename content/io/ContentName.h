#pragma once

#include <string_view>

namespace Tessar {

/// Begins the name of every language pack.
inline constexpr std::string_view LanguagePrefix = "lang/";

/// Whether a name, appended to a folder, names a file inside that folder. Names from packages, lists, maps and
/// scripts must pass before they reach the file system.
bool IsSafeName(std::string_view name);

} // namespace Tessar
