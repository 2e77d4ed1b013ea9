/*
 * Returns either the given bytes or a keyed hash of context and message. The context from Derived
 * marks which kind a Nonce is; a default one has neither and yields empty bytes, which the cipher
 * refuses.
 */
#include "content/crypto/Nonce.h"

#include "content/crypto/BCChaCha20Poly1305IETF.h"
#include "content/io/MemoryStream.h"

#include <sodium.h>

namespace Tessar {

Nonce Nonce::Derived(std::string_view purpose, std::string_view name)
{
    MemoryStream context;
    context.WriteText(purpose);
    context.WriteText(name);
    Nonce nonce;
    nonce._context = context.ToBytes();
    return nonce;
}

Bytes Nonce::For(ByteSpan message, ByteSpan key) const
{
    // The cipher refuses a key of another length.
    if (_context.empty() || key.size() != BCChaCha20Poly1305IETF::KeyBytes)
        return _given;
    // libsodium makes no hash as short as 12 bytes, so a full one is made and cut.
    Bytes hash(crypto_generichash_BYTES);
    crypto_generichash_state state;
    crypto_generichash_init(&state, key.data(), key.size(), hash.size());
    crypto_generichash_update(&state, _context.data(), _context.size());
    crypto_generichash_update(&state, message.data(), message.size());
    crypto_generichash_final(&state, hash.data(), hash.size());
    hash.resize(BCChaCha20Poly1305IETF::NonceBytes);
    return hash;
}

} // namespace Tessar
