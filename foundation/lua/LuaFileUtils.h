#pragma once

#include "engine/core/Bytes.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tessar {
class PakPackage;
}

/// The process-wide script reader: from the Lua package while that is open, otherwise from the search paths. Names are
/// looked up in lower case, with or without their ".lua".
class LuaFileUtils {
public:
    static LuaFileUtils& Instance();

    /// Throws when the package is missing or unreadable.
    void LoadPak();
    /// Closes the package and forgets the search paths.
    void Dispose();

    /// A script found damaged in the package is reported once, and fails with the same error at every later read;
    /// once a whole copy stands at the package's path, that is opened, and the scripts read after that come from it.
    std::optional<Engine::Bytes> ReadFile(const std::string& fileName);
    /// The path of the script that ReadFile gives, as its author spelt it, when the package says so.
    std::optional<std::string> AuthorsPathOf(const std::string& fileName) const;
    /// The file on the search paths; a rooted name is its own path, whether or not it exists.
    std::optional<std::string> FindFile(const std::string& fileName) const;
    /// One line for each place that FindFile tries.
    std::string FindFileError(const std::string& fileName) const;

    /// `path` is a folder. Both answer whether the list changed.
    bool AddSearchPath(const std::string& path, bool front = false);
    bool RemoveSearchPath(const std::string& path);

private:
    std::optional<Engine::Bytes> ReadFromPackage(const std::string& fileName);
    /// Opens the package at its path again, keeping the one that is open should that fail.
    void ReopenPak();
    /// Opens the file at the package's path in place of a package with damaged scripts, once it is whole.
    void ReopenIfRepaired();
    /// The package's entry for the name, if it has one.
    std::optional<std::string> EntryOf(const std::string& fileName) const;
    void ReadAuthorsPaths();

    std::shared_ptr<Tessar::PakPackage> luaPak;
    std::unordered_map<std::string, std::string> authorsPaths; ///< By entry.
    /// The error of each entry of the open package that proved damaged, by entry.
    std::unordered_map<std::string, std::string> damagedScripts;

    std::vector<std::string> searchPaths; ///< Each ends in "/?.lua".
};
