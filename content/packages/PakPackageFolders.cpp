/*
 * Turns a folder on disk into a package in memory and back. A sorted walk hands each regular file
 * to a visitor under a lower-case name with forward slashes; packing is one such visitor, which
 * filters the files and encrypts them on request. Dumping writes the entries below a target folder
 * once all their names have passed a check.
 */
#include "content/packages/PakPackage.h"

#include "content/crypto/CryptoFS.h"
#include "content/io/ContentName.h"
#include "content/io/FileStream.h"
#include "engine/core/Strings.h"

#include <filesystem>
#include <set>

namespace Tessar {

namespace fs = std::filesystem;

void PakPackage::IncludeDir(const std::string& root, const std::string& prefix, const FileVisitor& act)
{
    // A directory iterator has no fixed order, so the set sorts the children; equal folders are
    // then walked in the same order.
    const std::set<fs::path> children{fs::directory_iterator(root), fs::directory_iterator()};
    const auto nameOf = [&](const fs::path& path) {
        return prefix + Engine::Strings::ToLower(path.filename().string());
    };
    for (const fs::path& child : children)
        if (fs::is_regular_file(child))
            act(nameOf(child), child);
    // A folder's own files come before those of its subfolders. The file UI/Main.lua arrives as
    // "ui/main.lua", while its second argument keeps the real path.
    for (const fs::path& child : children)
        if (fs::is_directory(child))
            IncludeDir(child, nameOf(child) + "/", act);
}

std::unique_ptr<PakPackage> PakPackage::PackFromDirectory(const PakOptions& opt)
{
    if (!fs::is_directory(opt.path))
        return nullptr;
    auto package = std::make_unique<PakPackage>();
    IncludeDir(opt.path, "", [&](const std::string& name, const std::string& path) {
        if (!name.ends_with(opt.ext))
            return;
        const auto file = FileStream::Open(path);
        if (!file || file->Length() == 0 || (opt.filter && !opt.filter(name)))
            return;
        const PooledBytes content = file->ReadPooled(file->Length());
        if (opt.encryptFile)
            package->AddFile(name, CryptoFS::CompressEncrypt(content, opt.key, opt.GetNonce(name)));
        else
            package->AddFile(name, content);
    });
    return package;
}

bool PakPackage::DumpDirectory(const std::string& toPath, ByteSpan key)
{
    if (FileExists(toPath))
        return false;
    // The names are all checked before the first write, so a bad entry leaves no half-written
    // folder.
    for (const auto& [name, file] : Files)
        if (!IsSafeName(name))
            throw DataError("The entry " + name + " would lie outside the folder");
    for (const PakFile& file : SortedFiles())
        Engine::Files::Replace(fs::path(toPath) / file.Name, *ReadFile(file.Name, key));
    return true;
}

} // namespace Tessar
