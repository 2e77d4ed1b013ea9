#pragma once

#include "content/crypto/CryptoFS.h"
#include "content/io/ContentName.h"

#include <cstdlib>
#include <filesystem>

/// Each target's source defines the first two functions; Fuzz.cpp makes a libFuzzer program of them.
namespace Fuzz {

using Engine::Bytes;
using Engine::ByteSpan;

/// Damaged input may only throw Tessar::DataError.
void Run(ByteSpan input);
/// Well-formed inputs to start from.
std::vector<Bytes> Seeds();

inline const Bytes Key(32, 1);
inline const Bytes SomeNonce(12, 2);

inline void Expect(bool holds)
{
    if (!holds)
        std::abort();
}

// These let the fuzzer's bytes pass the cipher.

/// A packed block with a true tag, whatever the other two are.
Bytes Seal(std::int32_t plainSize, ByteSpan member);
/// A true packed block, made far faster than the real writer makes it.
Bytes Pack(ByteSpan plain);

/// Judged by the file system's own rules, not by the code under test.
inline bool StaysInside(const std::string& name)
{
    const std::string path = (std::filesystem::path("/folder") / name.c_str()).lexically_normal();
    return path.starts_with("/folder/") && path != "/folder/";
}

} // namespace Fuzz
