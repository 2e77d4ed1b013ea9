#pragma once

#include "engine/core/Bytes.h"

/// Takes the first stream of one kind out of an Ogg file. Both functions answer nothing when there is none, and throw
/// when any page of the file is damaged.
namespace Engine::Ogg {

// The marks that such streams begin with.
inline constexpr std::string_view Theora = "\x80theora";
inline constexpr std::string_view Vorbis = "\x01vorbis";

std::vector<Bytes> PacketsOf(ByteSpan file, std::string_view mark);
/// As an Ogg file of its own.
Bytes StreamOf(ByteSpan file, std::string_view mark);

} // namespace Engine::Ogg
