/*
 * Reads and writes whole files through Engine::Files and copies folder trees. Reading reports
 * failure in two ways: GetDataFromFile throws for a file that exists but cannot be read, while
 * GetDataFromWWW logs and returns nothing. The persist and package readers put a path from
 * AppConst in front and pass on to one of these. WriteFile logs its failures, but CopyDir lets
 * file system exceptions through to the caller.
 */
#include "foundation/files/FileUtil.h"

#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"

#include <filesystem>

ENGINE_TYPE(FileUtil);

namespace fs = std::filesystem;

void FileUtil::Describe(Engine::Type<FileUtil>& type)
{
    type.StaticMethod("GetDataFromFile", &GetDataFromFile)
        .StaticMethod("GetDataFromPersist", &GetDataFromPersist)
        .StaticMethod("GetDataFromPackage", &GetDataFromPackage)
        .StaticMethod("GetDataFromWWW", &GetDataFromWWW)
        .StaticMethod("WriteFile", &WriteFile)
        .StaticMethod("CopyDir", &CopyDir);
}

std::optional<Engine::Bytes> FileUtil::GetDataFromFile(const std::string& filepath)
{
    std::optional<Engine::Bytes> bytes = Engine::Files::Read(filepath);
    // An empty result alone does not tell a missing file from an unreadable one, so the file
    // system is asked. With the error_code overload a failed query does not throw and counts as
    // missing.
    if (std::error_code ignored; !bytes && fs::is_regular_file(filepath, ignored))
        throw std::runtime_error("Cannot read " + filepath);
    return bytes;
}

std::optional<Engine::Bytes> FileUtil::GetDataFromPersist(const std::string& fileName)
{
    return GetDataFromFile(AppConst::persistPath + fileName);
}

std::optional<Engine::Bytes> FileUtil::GetDataFromPackage(const std::string& filepath)
{
    return GetDataFromWWW(AppConst::packagePath + filepath);
}

std::optional<Engine::Bytes> FileUtil::GetDataFromWWW(const std::string& filepath)
{
    std::optional<Engine::Bytes> bytes = Engine::Files::Read(filepath);
    if (!bytes)
        Debugger::Log("GetDataFromWWW www.error: cannot read " + filepath);
    return bytes;
}

void FileUtil::WriteFile(const std::string& fileName, const std::string& text)
{
    try {
        Engine::Files::Replace(fileName, Engine::AsBytes(text));
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
    }
}

void FileUtil::CopyDir(const std::string& fromDir, const std::string& toDir)
{
    if (!fs::is_directory(fromDir))
        return;
    // Listed before anything is made, so that copying a folder into itself comes to an end.
    const std::vector<fs::directory_entry> entries(fs::recursive_directory_iterator(fromDir), {});
    fs::create_directories(toDir);
    for (const fs::directory_entry& entry : entries) {
        // Copying "a" to "b" turns "a/x/y.txt" into "b/x/y.txt". The recursive listing names a
        // folder before its contents, so the target folder exists by the time its files are
        // copied.
        const fs::path target = toDir / entry.path().lexically_relative(fromDir);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::copy_file(entry, target, fs::copy_options::overwrite_existing);
    }
}
