#include "content/packages/FSUtils.h"

#include "content/crypto/CDK.h"
#include "content/crypto/CryptoFS.h"
#include "content/io/ContentName.h"
#include "content/io/FileStream.h"
#include "foundation/config/AppConst.h"
#include "foundation/files/FileUtil.h"
#include "foundation/logging/Debugger.h"

namespace Tessar {
namespace {

bool CopyFromAppPackage(const std::string& fileName, const std::string& path)
{
    const std::string from = AppConst::packageABPath + fileName;
    if (!FileExists(from))
        return false;
    Debugger::Log("Copy pkg file to persist {0} begin", fileName);
    // A disk that fails once must not cost the start that reads the file.
    try {
        // In pieces: a package can be larger than the memory that a phone has to spare.
        if (!Engine::Files::TryTwice([&] { return Engine::Files::ReplaceWithCopy(path, from); }))
            return false;
    } catch (const std::exception& error) {
        // Once the copy has its name it is whole, and only that name may not have reached the disk yet: the next
        // flush of the folder takes it along.
        if (!FileExists(path))
            throw;
        Debugger::LogException(error);
    }
    Debugger::Log("Copy pkg file to persist {0} end", fileName);
    return true;
}

} // namespace

std::optional<Bytes> FSUtils::LoadRaw(const std::string& fileName)
{
    if (!IsSafeName(fileName))
        return std::nullopt;
    if (std::optional<Bytes> bytes = FileUtil::GetDataFromPersist(fileName))
        return bytes;
    return FileUtil::GetDataFromPackage(fileName);
}

std::unique_ptr<InputStream> FSUtils::LoadKivStream(const std::string& fileName)
{
    const std::string path = AppConst::resourcesPath + fileName;
    if (!IsSafeName(fileName) || !(FileExists(path) || CopyFromAppPackage(fileName, path))) {
        Debugger::LogWarning("Attempt Load null pak {0}", fileName);
        return nullptr;
    }
    return FileStream::Open(path);
}

std::optional<PooledBytes> FSUtils::LoadEncrypted(const std::string& fileName)
{
    try {
        if (const std::optional<Bytes> block = LoadRaw(fileName))
            return CryptoFS::DecryptDecompressBuffer(*block, CDK::key);
    } catch (const std::exception& error) {
        Debugger::LogException(error);
    }
    return std::nullopt;
}

} // namespace Tessar
