/*
 * Prepares the manager for loading and takes it down again. OnInit fills one key map per resource
 * type, from a package or from the editor's files, then, outside editor mode, creates the mount
 * layer and loads the bundle manifest. Finished downloads arrive through OnPackageDownloaded and
 * are mounted. Key lookups go through FindEntry, and the BundleOf methods turn its entries into
 * bundle names for the loads. Deinit and OnDestroy both let go of bundles before they dispose of
 * the mount layer.
 */
#include "content/resources/ResourceManager.h"

#include "content/crypto/CDK.h"
#include "content/packages/FSLayer.h"
#include "content/packages/FSUtils.h"
#include "content/resources/AssetBundleInfo.h"
#include "content/sync/DLCManager.h"
#include "content/sync/SpecialFiles.h"
#include "engine/core/Files.h"
#include "engine/device/Application.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/media/VideoClip.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"

namespace {

// The static reference would otherwise outlive an engine reset and keep the old manager reachable.
const Engine::ResetHook reset([] { ResourceManager::instance = nullptr; });

// Maps a type to its array slot: Sprite gives 0, the value after it 1. This needs the ResType
// values to be consecutive from Sprite, and callers to pass a valid type.
int IndexOf(int resType)
{
    return resType - ResType::Sprite;
}

// A template because the package reader and the plain file reader may return different buffers.
// Without bytes the map is empty, so every key of that type is then missing.
template <class Buffer>
ResourceMap ParseMap(const std::optional<Buffer>& bytes)
{
    if (bytes)
        return ResourceMap::Parse(Engine::AsText(*bytes));
    Debugger::LogError("Cannot Load ResMap");
    return {};
}

} // namespace

ENGINE_TYPE(ResourceManager, Engine::Component);

// The template loads and GetMapInfo are not bound here; callers by name use the typed methods,
// such as LoadSpriteAsyn.
void ResourceManager::Describe(Engine::Type<ResourceManager>& type)
{
    using Engine::Defaults;
    using Self = ResourceManager;
    type.StaticField("instance", &instance)
        .Field("fs", &Self::fs, Engine::ScriptOnly)
        .Method("OnInit", &Self::OnInit)
        .Method("Deinit", &Self::Deinit)
        .Method("Mount", &Self::Mount)
        .Method("Unmount", &Self::Unmount)
        .Method("GetResABNameInObj", &Self::GetResABNameInObj)
        .Method("LoadMaterial", &Self::LoadMaterial, Defaults(false))
        .Method("LoadAssetBundle", &Self::LoadAssetBundle)
        .Method("LoadSceneAB", &Self::LoadSceneAB)
        .Method("LoadSpriteAsyn", &Self::LoadSpriteAsyn)
        .Method("LoadPrefabAsyn", &Self::LoadPrefabAsyn)
        .Method("LoadObjectAsyn", &Self::LoadObjectAsyn)
        .Method("LoadSceneABAsync", &Self::LoadSceneABAsync)
        .Method("AddModuleRef", &Self::AddModuleRef)
        .Method("DelModuleRef", &Self::DelModuleRef)
        .Method("ContainModule", &Self::ContainModule)
        .Method("OnModuleDestroy", &Self::OnModuleDestroy, Defaults(false, false))
        .Method("UnloadUnusedModule", &Self::UnloadUnusedModule)
        .Method("UnloadAssetBundle", &Self::UnloadAssetBundle, Defaults(false))
        .Method("UnloadUnused", &Self::UnloadUnused, Defaults(Engine::Callback<void(float)>(), Engine::Action()))
        .Method("AddPreLoadAsset", &Self::AddPreLoadAsset)
        .Method("StartPreLoad", &Self::StartPreLoad)
        .Method("ClearPreList", &Self::ClearPreList)
        .Method("PreLoadCount", &Self::PreLoadCount)
        .Method("InstantiateQueueAdd", &Self::InstantiateQueueAdd)
        .Method("PlayVideo", &Self::PlayVideo)
        .Method("PlayVideoFromDownLoad", &Self::PlayVideoFromDownLoad)
        .Method("ClearAllVideoDownLoad", &Self::ClearAllVideoDownLoad)
        .Method("PrintAliveAssetBundles", &Self::PrintAliveAssetBundles)
        .Method("SnapshotAliveAssetBundleNames", &Self::SnapshotAliveAssetBundleNames)
        .Method("DiffAliveAssetBundles", &Self::DiffAliveAssetBundles)
        .Holds(&Self::_assetBundleManifest, &Self::_loadedAssetBundles, &Self::_moduleDic, &Self::_LoadQueue);
}

void ResourceManager::OnCreate()
{
    instance = this;
}

void ResourceManager::OnDestroy()
{
    Debugger::Log("<ResourceManager> OnDestroy begin");
    // Emptied before the loop, so nothing that Unload does to the member can disturb the
    // iteration.
    const auto records = std::exchange(_loadedAssetBundles, {});
    for (const auto& [name, record] : records)
        Unload(*record, true);
    _moduleDic.clear();
    _refCountDic.clear();
    Engine::AssetBundle::UnloadUnusedAssets();
    // Last, so that the mounted packages outlast the bundles unloaded above.
    DisposeMountLayer();
    Debugger::Log("<ResourceManager> OnDestroy end");
}

// Two settings decide here: UpdatableResource picks the source of the maps, IsEditorMode whether
// bundles are used at all.
void ResourceManager::OnInit()
{
    if (AppConst::UpdatableResource()) {
        LoadPackagedMaps();
        if (DLCManager::instance)
            DLCManager::instance->DLCDownloadResult = {this, &ResourceManager::OnPackageDownloaded};
    } else {
        LoadEditorMaps();
    }
    if (IsEditorMode())
        return;
    // A repeated OnInit keeps the layer with all it has mounted; after Deinit a new one is made.
    if (!fs)
        fs = New<Tessar::FSLayer>(&DLCManager::OpenContent, &DLCManager::ReportDamaged, &DLCManager::IsWhole);
    // This overload takes a bundle name and an asset name, so it does not go through the key maps.
    // Deinit releases the module named here.
    _assetBundleManifest =
        LoadAsset<Engine::AssetBundleManifest>(SpecialFiles::Manifest, SpecialFiles::ManifestAsset, ManifestModule);
}

void ResourceManager::LoadPackagedMaps()
{
    const auto bytes = Tessar::FSUtils::LoadRaw(std::string(ContentFolder) + SpecialFiles::ResourceMaps);
    if (!bytes)
        return;
    // Says which piece is being read, so that the handler below can name the one that failed.
    std::string part = "its index: ";
    try {
        const auto package = Tessar::PakPackage::LoadFromMemory(*bytes, CDK::key);
        // Null means the bytes are no package, while damage inside one throws. After null the loop
        // still runs, and each map is logged as unreadable and left empty.
        if (!package)
            DLCManager::ReportDamaged(SpecialFiles::ResourceMaps, std::nullopt, "it is not a package");
        // Each map is replaced as soon as its entry is parsed. If the second entry throws, the
        // first map is new and the rest are unchanged.
        for (const int resType : ResType::All) {
            part = "its entry " + ResourceMap::FileName(resType) + ": ";
            _resmaps[IndexOf(resType)] =
                ParseMap(package ? package->ReadFile(ResourceMap::FileName(resType), CDK::key) : std::nullopt);
        }
    } catch (const Tessar::DataError& error) {
        // The maps stay as they were: empty at start-up, which then repairs the file and reads them again.
        DLCManager::ReportDamaged(SpecialFiles::ResourceMaps, std::nullopt, part + error.what());
    }
}

// One unpackaged file per type, in the Library folder beside the data folder. A file that cannot
// be read gives an empty map and an error in the log.
void ResourceManager::LoadEditorMaps()
{
    const std::string folder = Engine::Application::dataPath + "/../Library/resmap/";
    for (const int resType : ResType::All)
        _resmaps[IndexOf(resType)] = ParseMap(Engine::Files::Read(folder + ResourceMap::FileName(resType)));
}

void ResourceManager::Deinit()
{
    // Unhooked first, so that no download finishing from here on mounts a package.
    if (DLCManager::instance)
        DLCManager::instance->DLCDownloadResult = nullptr;
    // Must be released by name, since the manifest module is not let go for being unreferenced.
    OnModuleDestroy(ManifestModule);
    UnloadUnused();
    DisposeMountLayer();
}

// Does nothing the second time, so OnDestroy may follow Deinit. Dispose is called explicitly
// because others can hold a reference to the public field.
void ResourceManager::DisposeMountLayer()
{
    if (fs)
        fs->Dispose();
    fs = nullptr;
}

void ResourceManager::OnPackageDownloaded(const std::string& name, bool success)
{
    if (success)
        Mount(name);
}

// Does nothing while there is no mount layer, as in editor mode. Special files are not mounted,
// and the catch keeps a damaged package from throwing into the download callback.
void ResourceManager::Mount(const std::string& name)
{
    try {
        if (fs && !DLCManager::IsSpecialFile(name))
            fs->MountPak(name);
    } catch (const Tessar::DataError&) {
        // The mount layer has reported the file damaged, and nothing is mounted for it.
    }
}

void ResourceManager::Unmount(const std::string& name)
{
    if (fs)
        fs->UnmountPak(name);
}

// The pointer leads into the maps, so use it before they are read again. An invalid type gives
// null without a log entry, as LogMissing ignores it too.
const ResourceMap::Entry* ResourceManager::FindEntry(const std::string& key, int resType, bool isTry)
{
    const ResourceMap::Entry* entry = ResType::IsValid(resType) ? _resmaps[IndexOf(resType)].Find(key) : nullptr;
    if (!entry && !isTry)
        LogMissing(resType, key);
    return entry;
}

void ResourceManager::GetMapInfo(const std::string& assetName, int resType, std::string& editorPath,
                                 std::string& abName, bool isTry)
{
    const ResourceMap::Entry* entry = FindEntry(assetName, resType, isTry);
    editorPath = entry ? entry->path : "";
    abName = entry ? entry->abName : "";
}

void ResourceManager::LogMissing(int resType, const std::string& assetName)
{
    // The insertion succeeds only the first time: a second miss of "icon" as a sprite is silent,
    // but a first miss of "icon" as a prefab is still logged.
    if (ResType::IsValid(resType) && _missingAssetNames[IndexOf(resType)].insert(assetName).second)
        Debugger::LogError("<ResourceManager> 映射表中没有这个资源：{0}，类型为：{1}", assetName,
                           ResType::Name(resType));
}

// An entry with an empty path counts as none, though only a missing key is logged.
std::optional<std::string> ResourceManager::GetResABNameInObj(const std::string& reskeyname)
{
    const ResourceMap::Entry* entry = FindEntry(reskeyname, ResType::Object, false);
    return entry && !entry->path.empty() ? std::optional(entry->path) : std::nullopt;
}

std::optional<std::string> ResourceManager::BundleOfAsset(const std::string& key, int resType, bool isTry)
{
    const ResourceMap::Entry* entry = FindEntry(key, resType, isTry);
    // The mode is tested last, so the editor error appears only for keys that could have been
    // loaded.
    if (!entry || entry->path.empty() || RefusedInEditor())
        return std::nullopt;
    return entry->abName;
}

std::optional<std::string> ResourceManager::BundleOfScene(const std::string& key)
{
    // Unlike BundleOfAsset, a missing key does not stop here: its empty name goes on to a load
    // that fails, so a waiting callback can still be told.
    const ResourceMap::Entry* entry = FindEntry(key, ResType::Object, false);
    if (RefusedInEditor())
        return std::nullopt;
    return entry ? entry->abName : "";
}

bool ResourceManager::IsEditorMode()
{
    return AppConst::resourceMode == 0;
}

bool ResourceManager::RefusedInEditor()
{
    if (!IsEditorMode())
        return false;
    Debugger::LogError("<ResourceManager> this mode only valid in editor.");
    return true;
}

// A record whose bundle is still loading has no assetBundle yet and is left out.
std::vector<std::string> ResourceManager::AliveBundleNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, record] : _loadedAssetBundles)
        if (record->assetBundle)
            names.push_back(name);
    return names;
}

void ResourceManager::PrintAliveAssetBundles() const
{
    for (const std::string& name : AliveBundleNames())
        Debugger::Log("<ResourceManager> alive ab abName:{0}", name);
}

// Replaces the previous snapshot, against which DiffAliveAssetBundles compares.
void ResourceManager::SnapshotAliveAssetBundleNames()
{
    const std::vector<std::string> alive = AliveBundleNames();
    aliveAssetBundleNames = {alive.begin(), alive.end()};
}

void ResourceManager::DiffAliveAssetBundles() const
{
    // Works on a copy, so one snapshot serves many comparisons. With a and b in the snapshot and b
    // and c alive, b is crossed off, c is logged as added, and a remains to be logged as moved.
    std::set<std::string> gone = aliveAssetBundleNames;
    for (const std::string& name : AliveBundleNames())
        if (!gone.erase(name))
            Debugger::Log("<color=#90EE90><ResourceManager> added ab abName:{0}</color>", name);
    for (const std::string& name : gone)
        Debugger::Log("<color=#FFC0CB><ResourceManager> moved ab abName:{0}</color>", name);
}
