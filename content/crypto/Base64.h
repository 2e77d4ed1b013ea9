#pragma once

#include "engine/core/Bytes.h"

#include <optional>
#include <string>

/// The standard alphabet, with padding.
namespace Tessar::Base64 {

std::string Encode(Engine::ByteSpan bytes);
/// None for a malformed text. White space is skipped.
std::optional<Engine::Bytes> Decode(std::string_view text);

} // namespace Tessar::Base64
