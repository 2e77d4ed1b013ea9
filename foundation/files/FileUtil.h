#pragma once

#include "engine/core/types/TypeInfo.h"

/// Whole-file reads and writes.
class FileUtil {
public:
    static void Describe(Engine::Type<FileUtil>& type);

    /// None when the file does not exist; throws when it cannot be read.
    static std::optional<Engine::Bytes> GetDataFromFile(const std::string& filepath);
    /// The same, under the data folder.
    static std::optional<Engine::Bytes> GetDataFromPersist(const std::string& fileName);
    /// GetDataFromWWW under the app package.
    static std::optional<Engine::Bytes> GetDataFromPackage(const std::string& filepath);
    /// A packaged file by its whole path. A failure is logged and gives none.
    static std::optional<Engine::Bytes> GetDataFromWWW(const std::string& filepath);

    /// Creates missing folders and never leaves half a file. A failure is logged, not thrown.
    static void WriteFile(const std::string& fileName, const std::string& text);
    /// With every subfolder, overwriting. Nothing when `fromDir` does not exist.
    static void CopyDir(const std::string& fromDir, const std::string& toDir);
};
