#include "content/packages/FSLayer.h"

#include "content/crypto/CDK.h"
#include "content/crypto/CryptoFS.h"
#include "content/io/ContentName.h"

namespace Tessar {

bool FSLayer::MountPak(const std::string& prefix)
{
    std::unique_ptr<InputStream> stream = Open(prefix);
    if (!stream)
        return false;
    if (_pkgs.contains(prefix))
        return true;
    const std::optional<OpenedFile> file = stream->File();
    std::unique_ptr<PakPackage> package;
    try {
        package = PakPackage::LoadFromStream(std::move(stream), CDK::key);
    } catch (const DataError& error) {
        if (Report(prefix, file, std::string("its index: ") + error.what()))
            return MountPak(prefix);
        throw;
    }
    if (!package)
        return Report(prefix, file, "it is not a package") && MountPak(prefix);
    _pkgs[prefix] = std::move(package);
    return true;
}

std::optional<PooledBytes> FSLayer::Load(const std::string& name)
{
    const std::size_t prefixEnd = name.find('/', name.starts_with(LanguagePrefix) ? LanguagePrefix.size() : 0);
    if (prefixEnd != name.npos) {
        if (std::string prefix = name.substr(0, prefixEnd); _pkgs.contains(prefix))
            return LoadMounted(prefix, name.substr(prefixEnd + 1));
    }
    const std::unique_ptr<InputStream> stream = Open(name);
    if (!stream)
        return std::nullopt;
    stream->Seek(0);
    try {
        return CryptoFS::DecryptDecompressStreamToBuffer(*stream, stream->Length(), CDK::key);
    } catch (const DataError& error) {
        Report(name, stream->File(), error.what());
        throw;
    }
}

std::optional<PooledBytes> FSLayer::LoadMounted(const std::string& prefix, const std::string& entry)
{
    const auto mounted = _pkgs.find(prefix);
    try {
        return mounted->second->ReadFile(entry, CDK::key);
    } catch (const DataError& error) {
        // Still open while it is reported, so that the report can tell whether this is the file at its path.
        std::unique_ptr<PakPackage> damaged = std::move(mounted->second);
        _pkgs.erase(mounted);
        if (Report(prefix, damaged->SourceFile(), "its entry " + entry + ": " + error.what())) {
            damaged.reset();
            try {
                MountPak(prefix);
            } catch (const DataError&) {
                // Reported in turn; the read fails either way.
            }
        }
        throw;
    }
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
