#pragma once

#include "engine/assets/AssetBundle.h"

#include <filesystem>
#include <map>
#include <set>

class ConfigHandler;

/// The content tool's work: from a source folder to an app package or a server's tree. docs/content.md is its guide.
namespace Publishing {

/// A fault in the source or the request, in words for whoever runs the tool.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Bundle {
    std::string name; ///< With its package's name in front.
    std::vector<Engine::AssetBundle::File> files;
};

/// A game's source files, read whole.
class SourceFolder {
public:
    explicit SourceFolder(std::filesystem::path root);

    std::string Setting(const std::string& key, const std::string& fallback) const;
    /// A number of version.txt; 0 when it is not there. Throws when it is no number.
    int VersionCode(const std::string& key) const;
    std::string ShopUrl() const;
    /// Whether the app carries that content file.
    bool IsShipped(const std::string& name) const { return _shipped.contains(name); }

    const std::filesystem::path root;
    std::map<std::string, std::vector<Bundle>> packages;
    Bundle updateScreen; ///< Without files when the source has none.
    Bundle scenes;       ///< Likewise.

private:
    void ReadPackage(const std::filesystem::path& folder, const std::string& name);
    /// The packages that a key of app.txt lists. Throws when one does not exist.
    std::set<std::string> ListedPackages(const std::string& key, const std::string& fallback) const;

    Ref<ConfigHandler> _app;
    Ref<ConfigHandler> _version;
    std::set<std::string> _shipped;
};

/// The "type" of a described asset; empty for any other file.
std::string DescribedTypeOf(const Engine::AssetBundle::File& file);
/// By the lower-case path below the scripts' folder.
bool IsScript(const std::string& entryName);
/// A script file's path below the source folder, spelt as on disk: "lua/ui/Help.lua".
std::string ScriptPathOf(const std::filesystem::path& root, const std::filesystem::path& file);
/// Throws when the file cannot be read.
Engine::Bytes ReadFile(const std::filesystem::path& path);

} // namespace Publishing
