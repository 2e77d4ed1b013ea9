/*
 * Converts between bytes and Base64 text with Nettle, sizing each buffer before the call.
 */
#include "content/crypto/Base64.h"

#include <nettle/base64.h>

namespace Tessar::Base64 {

std::string Encode(Engine::ByteSpan bytes)
{
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

std::optional<Engine::Bytes> Decode(std::string_view text)
{
    // This is an upper bound: 44 characters reserve 33 bytes for a 32-byte key, and the resize
    // below trims the rest.
    Engine::Bytes bytes(BASE64_DECODE_LENGTH(text.size()));
    std::size_t length = 0;
    base64_decode_ctx decoder;
    base64_decode_init(&decoder);
    if (!base64_decode_update(&decoder, &length, bytes.data(), text.size(), text.data()) ||
        !base64_decode_final(&decoder))
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace Tessar::Base64
