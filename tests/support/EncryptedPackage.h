#pragma once

#include "content/crypto/CDK.h"
#include "content/crypto/CryptoFS.h"
#include "content/packages/PakPackage.h"
#include "tests/support/EngineTest.h"

namespace Testing {

/// The bytes of an encrypted content package with these entries, sealed with the app's file key unless told otherwise.
inline std::string EncryptedPackage(const EngineTest::Files& entries, Engine::ByteSpan key = CDK::key)
{
    Tessar::PakPackage package;
    for (const auto& [name, text] : entries)
        package.AddFile(
            name, Tessar::CryptoFS::CompressEncrypt(Engine::AsBytes(text), key, Tessar::Nonce::Derived("entry", name)));
    Tessar::MemoryStream stream;
    package.DumpToStream(stream, key, Tessar::Nonce::Derived("index", ""));
    return std::string(Engine::AsText(stream.ToBytes()));
}

} // namespace Testing
