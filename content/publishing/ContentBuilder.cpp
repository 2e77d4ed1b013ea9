/*
 * Builds the packages, scripts, patches and file lists from a source that is already in memory,
 * the scripts excepted, which are read from disk. Each bundle is compressed, encrypted and added
 * to its package, while a catalogue collects resource keys and dependencies from all of them; the
 * resource maps and the manifest can therefore be made only after the last bundle. Nonces are
 * derived from names and not drawn at random, so an unchanged entry has the same stored bytes in
 * the next build and stays out of a patch.
 */
#include "content/publishing/ContentBuilder.h"

#include "content/crypto/CDK.h"
#include "content/crypto/CryptoFS.h"
#include "content/io/FileStream.h"
#include "content/packages/PakPackage.h"
#include "content/publishing/SourceCheck.h"
#include "content/resources/ResourceMap.h"
#include "content/sync/SpecialFiles.h"
#include "engine/assets/JsonLoader.h"
#include "engine/graphics/Sprite.h"
#include "foundation/utilities/Utils.h"

#include <nlohmann/json.hpp>

namespace Publishing {
namespace {

using Engine::AssetBundle;
using Engine::Bytes;
using Engine::ByteSpan;
using Tessar::Nonce;
using Tessar::PakPackage;

Nonce EntryNonce(const std::string& entry)
{
    return Nonce::Derived("entry", entry);
}

Bytes Pack(const std::string& entry, ByteSpan plain)
{
    return Tessar::CryptoFS::CompressEncrypt(plain, CDK::key, EntryNonce(entry));
}

Bytes Dump(PakPackage& package, const std::string& name)
{
    Tessar::MemoryStream file;
    package.DumpToStream(file, CDK::key, Nonce::Derived("index", name));
    return file.ToBytes();
}

// The file's name decides first, so "Hero.template.json" is a Prefab whatever type it states. The
// type is compared by identity: a JSON file that states a type derived from Sprite is an Object.
int ResTypeOf(const AssetBundle::File& file)
{
    const std::string path = Engine::Strings::ToLower(file.path);
    if (path.ends_with(".template.json"))
        return ResType::Prefab;
    if (path.ends_with(".png") || Engine::TypeInfo::Find(DescribedTypeOf(file)) == &Engine::TypeOf<Engine::Sprite>())
        return ResType::Sprite;
    return ResType::Object;
}

/// What is known of all bundles together: the resource maps and the manifest.
class Catalogue {
public:
    void Add(const Bundle& bundle)
    {
        // Bundle names are in lower case, so the folders "UI" and "ui" of one package give the
        // same name and end here, unless CheckNameCases has already found two files in conflict.
        if (!_dependencies.emplace(bundle.name, AssetBundle::DependenciesOf(bundle.name, bundle.files)).second)
            throw Error("two folders give the bundle " + bundle.name);
        for (const AssetBundle::File& file : bundle.files) {
            const std::string key = Engine::AssetNameOf(file.path);
            const std::string path = bundle.name + "/" + file.path;
            // try_emplace keeps the first entry of a key and returns it. Files of one bundle may
            // thus share a key, and the first one stands for it, but a second bundle may not use
            // it. Each resource type has its own map, so equal keys of two types do not clash.
            const ResourceMap::Entry& entry =
                _maps[ResTypeOf(file)].try_emplace(key, ResourceMap::Entry{bundle.name, path}).first->second;
            if (entry.abName != bundle.name)
                throw Error(path + ": the resource key " + key + " is already that of " + entry.path);
        }
    }

    Bytes ResourceMaps()
    {
        PakPackage package;
        // A type without resources still gets its entry, with empty text, because the lookup below
        // creates the missing map; for that reason this method is not const.
        for (const int resType : ResType::All) {
            std::string text;
            // Each line is a key, its bundle and its path, parted by tabs. AddFiles refuses names
            // with tabs or line breaks, which would split a line in the wrong place.
            for (const auto& [key, entry] : _maps[resType])
                text += key + '\t' + entry.abName + '\t' + entry.path + '\n';
            const std::string name = ResourceMap::FileName(resType);
            package.AddFile(name, Pack(name, Engine::AsBytes(text)));
        }
        return Dump(package, SpecialFiles::ResourceMaps);
    }

    Bytes Manifest() const
    {
        // A bundle may need one that was added after it, so this check has to wait until all are
        // known. Scenes and the update screen are never added, so a package's bundle that depends
        // on either is refused here.
        for (const auto& [name, needed] : _dependencies)
            for (const std::string& dependency : needed)
                if (!_dependencies.contains(dependency))
                    throw Error(name + ": a reference names the bundle " + dependency + ", which does not exist");
        const std::string json =
            nlohmann::json{{"type", "AssetBundleManifest"}, {"dependencies", _dependencies}}.dump();
        const AssetBundle::File file{std::string(SpecialFiles::ManifestAsset) + ".json", {json.begin(), json.end()}};
        return Pack(SpecialFiles::Manifest, AssetBundle::Build(SpecialFiles::Manifest, {file}));
    }

private:
    // By resource type, then by resource key.
    std::map<int, std::map<std::string, ResourceMap::Entry>> _maps;
    // By bundle name, the names of the bundles that it needs.
    std::map<std::string, std::vector<std::string>> _dependencies;
};

/// The package keeps its entries in lower case; this keeps how the author spelt them.
void AddScriptPaths(PakPackage& package, const std::filesystem::path& root)
{
    std::string lines;
    PakPackage::IncludeDir(root / SpecialFiles::Scripts, "", [&](const std::string& entry, const std::string& file) {
        // This passes over what was not packed, such as empty files and those that are no scripts.
        if (!package.ContainsFile(entry))
            return;
        // The file UI/Main.lua gives the entry "ui/main.lua" and, after the tab, its path with the
        // capitals kept and the script folder's name in front.
        const std::string path = ScriptPathOf(root, file);
        if (path.find_first_of("\t\r\n") != path.npos)
            throw Error(file + ": a file's name may hold no tab or line break");
        lines += entry + '\t' + path + '\n';
    });
    package.AddFile(SpecialFiles::ScriptPaths, Pack(SpecialFiles::ScriptPaths, Engine::AsBytes(lines)));
}

Bytes BuildScripts(const std::filesystem::path& root)
{
    const std::filesystem::path folder = root / SpecialFiles::Scripts;
    const auto package = PakPackage::PackFromDirectory(
        {.path = folder, .filter = &IsScript, .encryptFile = true, .key = CDK::key, .GetNonce = &EntryNonce});
    // PackFromDirectory leaves out empty files, so an empty init.lua looks the same here as a
    // missing one.
    if (!package || !package->ContainsFile("init.lua"))
        throw Error((folder / "init.lua").string() + ": missing or empty");
    // The package must be filled by now, as the list takes up only the entries that it finds
    // there.
    AddScriptPaths(*package, root);
    return Dump(*package, SpecialFiles::Scripts);
}

} // namespace

ContentFiles BuildPackages(const std::map<std::string, std::vector<Bundle>>& packages)
{
    ContentFiles files;
    Catalogue catalogue;
    for (const auto& [name, bundles] : packages) {
        PakPackage package;
        for (const Bundle& bundle : bundles) {
            // Bundle names start with the package's name and a slash: in the package "base", the
            // bundle "base/ui" loses five characters and becomes the entry "ui".
            const std::string entry = bundle.name.substr(name.size() + 1);
            package.AddFile(entry, Pack(entry, AssetBundle::Build(bundle.name, bundle.files)));
            catalogue.Add(bundle);
        }
        files[name] = Dump(package, name);
    }
    files[SpecialFiles::ResourceMaps] = catalogue.ResourceMaps();
    files[SpecialFiles::Manifest] = catalogue.Manifest();
    return files;
}

ContentFiles BuildContent(const SourceFolder& source)
{
    // Building comes before CheckSource, so a duplicate resource key or a reference to a bundle
    // that does not exist is reported by the catalogue before any asset is loaded.
    ContentFiles files = BuildPackages(source.packages);
    CheckSource(source);
    files[SpecialFiles::Scripts] = BuildScripts(source.root);
    // This is a bare bundle, without Pack or a package around it, which is why IsPackage has to
    // exclude it.
    files[SpecialFiles::UpdateScreen] = AssetBundle::Build(source.updateScreen.name, source.updateScreen.files);
    return files;
}

bool IsPackage(const std::string& name)
{
    return name != SpecialFiles::Manifest && name != SpecialFiles::UpdateScreen;
}

Bytes BuildPatch(const std::string& name, ByteSpan older, ByteSpan newer)
{
    const auto from = PakPackage::LoadFromMemory(older, CDK::key);
    const auto to = PakPackage::LoadFromMemory(newer, CDK::key);
    if (!from || !to)
        throw Error(name + ": not a package");
    // The newer package makes the patch and takes the older one as its base; the other way round,
    // the patch would lead back to the older content.
    return Dump(*to->GenPatchFrom(*from, CDK::key, EntryNonce(PakPackage::ChangeListName)), name);
}

// TrackOf stores this value and ServerTree compares files against it. Another way of computing it
// would make all published files look changed.
Bytes Md5Of(ByteSpan bytes)
{
    const Utils::Digest digest = Utils::md5str(Engine::AsText(bytes));
    return {digest.begin(), digest.end()};
}

Ref<FileTrack> TrackOf(const std::string& name, ByteSpan bytes, int revision)
{
    const Ref<FileTrack> track = New<FileTrack>(name);
    track->Rev = revision;
    track->Size = Tessar::StoredLength(bytes.size());
    track->Md5 = Md5Of(bytes);
    // ServerTree::AddPatches adds its patches to the same track later, as further parts beside
    // this one.
    track->AddDownloadFile(track->FullFile());
    return track;
}

void WriteFileList(const FileList& list, const std::filesystem::path& folder)
{
    Tessar::FileOutput file(folder / FileList::FileName);
    list.EncryptedDumpToStream(file, CDK::key, Nonce::Derived("list", FileList::FileName));
    file.Commit();
}

} // namespace Publishing
