#include "content/packages/FSLayer.h"

#include "content/crypto/CDK.h"
#include "content/crypto/CryptoFS.h"
#include "content/io/ContentName.h"

namespace Tessar {

template <class Read>
auto FSLayer::Reporting(const std::string& name, const std::string& part, Read read) const
{
    try {
        return read();
    } catch (const DataError& error) {
        if (_onDamage)
            _onDamage(name, part + error.what());
        throw;
    }
}

bool FSLayer::MountPak(const std::string& prefix)
{
    std::unique_ptr<InputStream> stream = Open(prefix);
    if (!stream)
        return false;
    if (_pkgs.contains(prefix))
        return true;
    std::unique_ptr<PakPackage> package =
        Reporting(prefix, "its index: ", [&] { return PakPackage::LoadFromStream(std::move(stream), CDK::key); });
    if (!package) {
        if (_onDamage)
            _onDamage(prefix, "it is not a package");
        return false;
    }
    _pkgs[prefix] = std::move(package);
    return true;
}

std::optional<PooledBytes> FSLayer::Load(const std::string& name)
{
    const std::size_t prefixEnd = name.find('/', name.starts_with(LanguagePrefix) ? LanguagePrefix.size() : 0);
    if (prefixEnd != name.npos) {
        if (const auto mounted = _pkgs.find(name.substr(0, prefixEnd)); mounted != _pkgs.end()) {
            const std::string entry = name.substr(prefixEnd + 1);
            return Reporting(mounted->first, "its entry " + entry + ": ",
                             [&] { return mounted->second->ReadFile(entry, CDK::key); });
        }
    }
    const std::unique_ptr<InputStream> stream = Open(name);
    if (!stream)
        return std::nullopt;
    stream->Seek(0);
    return Reporting(name, "", [&] {
        return std::optional(CryptoFS::DecryptDecompressStreamToBuffer(*stream, stream->Length(), CDK::key));
    });
}

void FSLayer::Dispose()
{
    _loader = nullptr;
    _pkgs.clear();
}

bool FSLayer::ArrayEQ(ByteSpan a, ByteSpan b, std::size_t sz)
{
    return CryptoFS::BufferEQ(a, b, sz);
}

std::string FSLayer::Array2Hex(ByteSpan result, std::size_t sz)
{
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : result.first(std::min(sz, result.size())))
        text += {Digits[byte >> 4], Digits[byte & 0xF]};
    return text;
}

} // namespace Tessar
