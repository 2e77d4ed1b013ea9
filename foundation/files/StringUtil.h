#pragma once

#include "engine/core/Bytes.h"

#include <string>

/// UTF-8 conversions. Whatever is malformed becomes U+FFFD.
namespace StringUtil {

std::string ByteToString(Engine::ByteSpan bytes);
Engine::Bytes StringToByte(std::string_view text);
std::string ConvertToUtf8(std::string_view text);

std::string_view WithoutByteOrderMark(std::string_view text);
/// The lines of a text file that are not empty. LF and CR LF end a line; a lone CR does not.
std::vector<std::string> Lines(std::string_view text);

} // namespace StringUtil
