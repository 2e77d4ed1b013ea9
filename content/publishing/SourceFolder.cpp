/*
 * Reads a content source into memory and enforces the rules on which building and publishing rely.
 * The constructor does this work in order: it reads the bundles and the settings, checks names and
 * version numbers, collects the packages and then settles which of them ship. It throws at the
 * first broken rule, so an object that exists has passed them all. The free functions on scripts,
 * JSON types and file reading are shared with the builder and the checker.
 */
#include "content/publishing/SourceFolder.h"

#include "content/io/ContentName.h"
#include "content/sync/SpecialFiles.h"
#include "engine/core/Files.h"
#include "foundation/config/AppConst.h"
#include "foundation/config/ConfigHandler.h"

#include <nlohmann/json.hpp>

namespace Publishing {
namespace {

namespace fs = std::filesystem;
using Engine::Strings::ToLower;

constexpr const char* ScenesFolder = "scenes";
constexpr const char* LanguagesFolder = "lang";

/// Sorted, and without the hidden ones.
std::set<fs::path> ChildrenOf(const fs::path& folder)
{
    std::set<fs::path> children;
    // A missing folder counts as an empty one, so a source without scenes or languages needs no
    // special case.
    if (!fs::is_directory(folder))
        return children;
    for (const fs::path& child : fs::directory_iterator(folder))
        if (!child.filename().string().starts_with('.'))
            children.insert(child);
    return children;
}

/// These names end up in addresses, change lists and the content store, beside its own files.
std::string NameOfFolder(const fs::path& folder)
{
    if (!fs::is_directory(folder))
        throw Error(folder.string() + ": a file here belongs to no bundle; move it into a bundle's folder");
    // The name is lowered before the test: "UI_2" becomes "ui_2" and passes, while "My Pack" fails
    // because of its blank.
    const std::string name = ToLower(folder.filename().string());
    if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") != name.npos)
        throw Error(folder.string() + ": a package's or bundle's name may hold only letters, digits, '_' and '-'");
    return name;
}

bool IsReserved(const std::string& name)
{
    // The ending counts only at the end, the other mark anywhere: "ui_new" and "a_patch_b" are
    // reserved, "new_ui" is not.
    return name == SpecialFiles::ResourceMaps || name == SpecialFiles::Manifest || name == "cache" ||
           name.ends_with("_new") || name.find("_patch_") != name.npos;
}

// Paths are relative to the bundle's folder, with forward slashes and the author's spelling, such
// as "icons/Sword.png". The prefix carries the folders passed so far and is empty at the top.
void AddFiles(Bundle& bundle, const fs::path& folder, const std::string& prefix)
{
    for (const fs::path& child : ChildrenOf(folder)) {
        const std::string path = prefix + child.filename().string();
        // The resource maps hold these paths in lines with tabs between the fields, which such a
        // character would break.
        if (path.find_first_of("\t\r\n") != path.npos)
            throw Error(child.string() + ": a file's name may hold no tab or line break");
        if (fs::is_directory(child))
            AddFiles(bundle, child, path + "/");
        else
            bundle.files.push_back({path, ReadFile(child)});
    }
}

void CollectFiles(const fs::path& folder, const std::string& prefix, std::set<std::string>& files)
{
    for (const fs::path& child : ChildrenOf(folder)) {
        const std::string path = prefix + child.filename().string();
        if (fs::is_directory(child))
            CollectFiles(child, path + "/", files);
        else
            files.insert(path);
    }
}

/// Packages keep their names in lower case, so of two such files one would silently replace the other.
void CheckNameCases(const fs::path& root)
{
    std::set<std::string> files;
    CollectFiles(root, "", files);
    std::map<std::string, std::string> byLowerCase;
    // "ui/Hero.png" and "ui/hero.png" both lead to the key "ui/hero.png". The first spelling stays
    // in the map, so that the message can name both files.
    for (const std::string& path : files)
        if (const auto [first, added] = byLowerCase.try_emplace(ToLower(path), path); !added)
            throw Error(root.string() + ": the files " + first->second + " and " + path +
                        " differ only in case, which no package can tell apart");
}

Bundle ReadBundle(const fs::path& folder, const std::string& name)
{
    Bundle bundle{name};
    AddFiles(bundle, folder, "");
    return bundle;
}

Ref<ConfigHandler> ReadConfig(const fs::path& path)
{
    const Ref<ConfigHandler> config = New<ConfigHandler>();
    // Reading through ReadFile turns a missing settings file into an error with its path.
    config->OpenFromMemory(ReadFile(path));
    return config;
}

} // namespace

std::string DescribedTypeOf(const Engine::AssetBundle::File& file)
{
    if (!file.path.ends_with(".json"))
        return {};
    // The arguments ask for no callback and no exceptions, and allow comments. Text that cannot be
    // parsed, or whose top level is not an object, has no "type" to find and gives an empty
    // string.
    const auto json = nlohmann::json::parse(file.bytes, nullptr, false, true);
    const auto type = json.find("type");
    return type != json.end() && type->is_string() ? type->get<std::string>() : "";
}

// This refuses hidden files and files in hidden folders at any depth, such as ".old/a.lua" and
// "ui/.a.lua", because IncludeDir visits those too. Callers pass lower-case names, so a file
// "Main.LUA" counts as a script.
bool IsScript(const std::string& entryName)
{
    return entryName.ends_with(".lua") && !entryName.starts_with('.') && entryName.find("/.") == entryName.npos;
}

// The file must lie below the root's script folder. Its spelling is kept, and the generic form has
// forward slashes on every platform.
std::string ScriptPathOf(const fs::path& root, const fs::path& file)
{
    const fs::path folder = root / SpecialFiles::Scripts;
    return (fs::path(SpecialFiles::Scripts) / file.lexically_relative(folder)).generic_string();
}

Engine::Bytes ReadFile(const fs::path& path)
{
    std::optional<Engine::Bytes> bytes = Engine::Files::Read(path);
    if (!bytes)
        throw Error(path.string() + ": cannot be read");
    return std::move(*bytes);
}

// The other members are read through root, as the parameter has been moved from; root must
// therefore be declared before them in the class.
SourceFolder::SourceFolder(fs::path folder)
    : root(std::move(folder)), updateScreen(ReadBundle(root / SpecialFiles::UpdateScreen, SpecialFiles::UpdateScreen)),
      scenes(ReadBundle(root / ScenesFolder, ScenesFolder)), _app(ReadConfig(root / "app.txt")),
      _version(ReadConfig(root / "version.txt"))
{
    CheckNameCases(root);
    if (Setting("EncryptRes", "1") == "0")
        throw Error("app.txt: EncryptRes: packages hold encrypted bundles only");
    if (const std::string key = AppConst::UnansweredHostKey(*_app); !key.empty())
        throw Error("app.txt: " + key +
                    ": missing; the resources are updatable and no SDK gives a host (SDKMode is not 1), so name the "
                    "server");
    // The values are dropped here. The calls make a malformed number fail at once, and not later
    // in Announce, after the files have been written.
    for (const char* key : {"Pkg", "Min", "Rec", "Cur"})
        VersionCode(key);
    for (const fs::path& child : ChildrenOf(root)) {
        const std::string name = child.filename();
        // Each folder in this one is a package of its own, with the language prefix before its
        // name. Loose files beside the folders of the root are passed over.
        if (name == LanguagesFolder) {
            for (const fs::path& language : ChildrenOf(child))
                ReadPackage(language, std::string(Tessar::LanguagePrefix) + NameOfFolder(language));
        } else if (fs::is_directory(child) && name != ScenesFolder && name != SpecialFiles::Scripts &&
                   name != SpecialFiles::UpdateScreen) {
            ReadPackage(child, NameOfFolder(child));
        }
    }

    const std::string required = Setting("DefaultDLC", "base");
    // The result is not used; the call throws if a required package does not exist.
    ListedPackages("DefaultDLC", required);
    // Without ShippedDLC the required packages ship, and an empty value means that none do. With
    // the packages base and extra, "ShippedDLC=base" keeps extra out of the app's folder but not
    // out of its file list.
    _shipped =
        Setting("ShippedDLC", required).empty() ? std::set<std::string>() : ListedPackages("ShippedDLC", required);
    // These ship whatever the settings say.
    _shipped.insert(
        {SpecialFiles::Scripts, SpecialFiles::ResourceMaps, SpecialFiles::Manifest, SpecialFiles::UpdateScreen});
}

void SourceFolder::ReadPackage(const fs::path& folder, const std::string& name)
{
    // Language packages and ordinary ones share one map, and names are lowered, so the folders
    // "Base" and "base" collide here.
    if (IsReserved(name) || packages.contains(name))
        throw Error(folder.string() + ": the name " + name + " is taken");
    // The lookup creates the package even if its folder is empty, so the settings may name a
    // package without bundles.
    std::vector<Bundle>& bundles = packages[name];
    // The folder "UI" in the package "base" becomes the bundle "base/ui"; BuildPackages relies on
    // this form when it cuts off the front.
    for (const fs::path& child : ChildrenOf(folder))
        bundles.push_back(ReadBundle(child, name + "/" + NameOfFolder(child)));
}

std::set<std::string> SourceFolder::ListedPackages(const std::string& key, const std::string& fallback) const
{
    std::set<std::string> names;
    for (const std::string& name : Engine::Strings::Split(Setting(key, fallback), ',')) {
        if (!packages.contains(name))
            throw Error("app.txt: " + key + ": there is no package '" + name + "'");
        names.insert(name);
    }
    return names;
}

std::string SourceFolder::Setting(const std::string& key, const std::string& fallback) const
{
    return _app->ReadValue(key, fallback);
}

int SourceFolder::VersionCode(const std::string& key) const
{
    // A missing key counts as 0; only a value that is present and not a number is an error.
    const std::optional<int> code = Engine::Strings::ParseInt(_version->ReadValue(key, "0"));
    if (!code)
        throw Error("version.txt: " + key + ": not a whole number");
    return *code;
}

std::string SourceFolder::ShopUrl() const
{
    return _version->ReadValue("ShopURL", "");
}

} // namespace Publishing
