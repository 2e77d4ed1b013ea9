#pragma once

#include "content/io/Stream.h"

namespace Tessar {

/// The writer's choice of a block's nonce: given bytes, or ones derived from what is encrypted.
class Nonce {
public:
    Nonce() = default;
    Nonce(Bytes given) : _given(std::move(given)) {}
    /// A keyed hash of purpose, name and message. Equal content so gives equal bytes, which keeps patches small, and
    /// different content never shares a nonce, which would break the cipher.
    static Nonce Derived(std::string_view purpose, std::string_view name);

    Bytes For(ByteSpan message, ByteSpan key) const;

private:
    Bytes _given;
    Bytes _context; ///< Empty unless the nonce is derived.
};

} // namespace Tessar
