/*
 * Turns content names into plain bytes. Load asks a mounted package when the name's prefix is in
 * _pkgs, and otherwise opens a file through the loader and decrypts it. Damage goes to Report,
 * whose answer matters for packages only: true leads to another mount.
 */
#include "content/packages/FSLayer.h"

#include "content/crypto/CDK.h"
#include "content/crypto/CryptoFS.h"
#include "content/io/ContentName.h"

namespace Tessar {

// A replaced file keeps its path but not its inode, so device and inode are compared. If either
// file is unknown, they count as different.
bool FSLayer::Mounted::YieldsTo(const std::optional<OpenedFile>& file) const
{
    if (damaged.empty())
        return false;
    const std::optional<OpenedFile> own = package->SourceFile();
    return !own || !file || own->device != file->device || own->inode != file->inode;
}

bool FSLayer::MountPak(const std::string& prefix)
{
    std::unique_ptr<InputStream> stream;
    try {
        stream = Open(prefix);
    } catch (const NotReadableYet&) {
        // The loader has said why, once: to a mount that is no file, as the mount layer answers for a missing one.
        return false;
    }
    if (!stream)
        return false;
    const std::optional<OpenedFile> file = stream->File();
    // IsWhole is asked only when a damaged package faces another file, so an ordinary repeated
    // mount skips that check.
    if (const auto mounted = _pkgs.find(prefix);
        mounted != _pkgs.end() && !(mounted->second.YieldsTo(file) && IsWhole(prefix)))
        return true;
    std::unique_ptr<PakPackage> package;
    try {
        package = PakPackage::LoadFromStream(std::move(stream), CDK::key);
    } catch (const DataError& error) {
        // The failed load has used up the stream, so the retry opens the path again. It ends when
        // a mount succeeds or a report answers false.
        if (Report(prefix, file, std::string("its index: ") + error.what()))
            return MountPak(prefix);
        throw;
    }
    if (!package)
        return Report(prefix, file, "it is not a package") && MountPak(prefix);
    _pkgs[prefix] = {std::move(package)};
    return true;
}

std::optional<PooledBytes> FSLayer::Load(const std::string& name)
{
    // "a/b/c" gives the prefix "a" and the entry "b/c". After LanguagePrefix the search starts
    // behind it, so it stays part of the mount's name.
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
    Mounted& mounted = _pkgs.at(prefix);
    if (const auto known = mounted.damaged.find(entry); known != mounted.damaged.end())
        throw DataError(known->second);
    std::string failure;
    try {
        return mounted.package->ReadFile(entry, CDK::key);
    } catch (const DataError& error) {
        failure = error.what();
    }
    const std::optional<OpenedFile> file = mounted.package->SourceFile();
    const std::string error = prefix + "/" + entry + " is damaged in " + (file ? file->path : prefix) + ": " + failure;
    // Must come before MountReplacement: YieldsTo refuses while `damaged` is empty. That call may
    // also overwrite `mounted`, so `error` and `file` are separate copies.
    mounted.damaged.emplace(entry, error);
    if (Report(prefix, file, "its entry " + entry + ": " + failure))
        MountReplacement(prefix);
    // Thrown even after a replacement was mounted; the next read goes to the new package.
    throw DataError(error);
}

void FSLayer::MountReplacement(const std::string& prefix)
{
    try {
        MountPak(prefix);
    } catch (const DataError&) {
        // Reported in turn; the damaged package stays, and its other entries still read.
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
    // The byte 0x3F becomes "3f", high half first.
    for (const std::uint8_t byte : result.first(std::min(sz, result.size())))
        text += {Digits[byte >> 4], Digits[byte & 0xF]};
    return text;
}

} // namespace Tessar
