/*
 * Opens asset bundles and takes assets out of them, either at once or through sequences that wait
 * over several frames. Both ways start at Claim, which gives one shared record per lower-case
 * bundle name, and end in Settle, which stores the bundle or drops the record. A load that is
 * running or finished is therefore shared by later callers. Loading for a module also notes that
 * module on the bundle and its dependencies, and releasing the module is what later lets them be
 * unloaded.
 */
#include "content/resources/ResourceManager.h"

#include "content/io/ContentName.h"
#include "content/io/FileStream.h"
#include "content/packages/FSLayer.h"
#include "content/resources/AssetBundleInfo.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/media/VideoClip.h"
#include "foundation/config/AppConst.h"
#include "foundation/logging/Debugger.h"

using Engine::AssetBundle;
using Engine::Sequence;

namespace {

constexpr const char* NoBundleFile = "<ResourceManager> load ab file failed. ";
constexpr const char* BadBundle = "<ResourceManager> load ab failed. ";
constexpr const char* AsyncLoadFailed = "<ResourceManager> load ab async failed. ";
constexpr const char* NoVideoFile = "<ResourceManager> 找不到 video :";
constexpr const char* BadVideoBundle = "<ResourceManager> 资源加载失败 video :";
constexpr const char* VideoModule = "VideoAd";

// A file under resourcesPath wins over one of the same name in packageABPath. The second path is
// returned untested, so a bundle in neither place fails when it is opened.
std::string BundlePath(const std::string& abName)
{
    const std::string stored = AppConst::resourcesPath + abName;
    return Tessar::FileExists(stored) ? stored : AppConst::packageABPath + abName;
}

void LogAssetMissing(const std::string& assetName, const std::string& abName)
{
    Debugger::LogError("<ResourceManager> cannot find asset in ab. assetName:{0} abName:{1}", assetName, abName);
}

} // namespace

// Keys are lower case, so abName must be too: after Claim("UI/Main") the record is found as
// "ui/main" and not as "UI/Main".
Ref<AssetBundleInfo> ResourceManager::FindRecord(const std::string& abName) const
{
    const Ref<AssetBundleInfo>* record = _loadedAssetBundles.Find(abName);
    return record ? *record : nullptr;
}

// Taking the name off _UnUseAssetsMap stops a running countdown, so a bundle asked for again just
// before its unload stays loaded. The caller's own Ref keeps the record alive when a failed load
// removes it from the table.
Ref<AssetBundleInfo> ResourceManager::Claim(const std::string& abName)
{
    const std::string name = Engine::Strings::ToLower(abName);
    _UnUseAssetsMap.Remove(name);
    Ref<AssetBundleInfo>& record = _loadedAssetBundles[name];
    if (!record)
        record = New<AssetBundleInfo>(name);
    return record;
}

const std::vector<std::string>& ResourceManager::DependenciesOf(AssetBundleInfo& record) const
{
    static const std::vector<std::string> none;
    // Without a manifest the list stays unset and the answer is empty, so a call made after the
    // manifest has arrived looks it up then. The names are lowered to match the keys of
    // _loadedAssetBundles.
    if (!record.dependencies && _assetBundleManifest) {
        record.dependencies = _assetBundleManifest->GetAllDependencies(record.name);
        for (std::string& name : *record.dependencies)
            name = Engine::Strings::ToLower(name);
    }
    return record.dependencies ? *record.dependencies : none;
}

/// Damaged content is one more way for a load to fail: whoever waits for the load must still go on.
std::optional<Engine::PooledBytes> ResourceManager::ReadEncrypted(const std::string& abName) const
{
    try {
        return fs ? fs->Load(abName) : std::nullopt;
    } catch (const std::exception& error) {
        Debugger::LogException(error);
        return std::nullopt;
    }
}

// Ends a load either way. The request is cleared first because Unload would otherwise take a
// bundle from it. A null bundle removes the record from the table, so the caller must hold a Ref
// for record.name to be readable in the log line.
void ResourceManager::Settle(AssetBundleInfo& record, Ref<AssetBundle> bundle, const char* failure)
{
    record.request = nullptr;
    record.assetBundle = bundle;
    if (bundle) {
        bundle->name = record.name;
        return;
    }
    // Forgotten, so that a later request, after a mount for instance, tries again.
    Unload(record, false);
    Debugger::LogError(failure + record.name);
}

// A load already started by a sequence is finished from its own request, so the file is not opened
// a second time. With encryptRes the bytes come through fs by name, and BundlePath plays no part.
void ResourceManager::LoadNow(AssetBundleInfo& record)
{
    if (record.request)
        Settle(record, record.request->Bundle(), BadBundle);
    else if (!Tessar::IsSafeName(record.name))
        Settle(record, nullptr, NoBundleFile);
    else if (!AppConst::encryptRes)
        Settle(record, AssetBundle::LoadFromFile(BundlePath(record.name)), BadBundle);
    else if (const std::optional<Engine::PooledBytes> bytes = ReadEncrypted(record.name))
        Settle(record, AssetBundle::LoadFromMemory(*bytes), BadBundle);
    else
        Settle(record, nullptr, NoBundleFile);
}

Ref<AssetBundle> ResourceManager::LoadAssetBundle(const std::string& assetBundleName, const std::string& moduleName)
{
    if (IsEditorMode())
        return nullptr;
    const Ref<AssetBundleInfo> record = Claim(assetBundleName);
    if (!record->assetBundle)
        LoadNow(*record);
    // RecordModule answers true when the module is new to this bundle, which ends the walk on
    // circular lists: if a and b need each other, loading a records a, then b, and the second
    // visit to a stops here.
    if (record->assetBundle && RecordModule(*record, moduleName))
        LoadDependencies(*record, moduleName);
    return record->assetBundle;
}

void ResourceManager::LoadDependencies(AssetBundleInfo& record, const std::string& moduleName)
{
    for (const std::string& dependency : DependenciesOf(record))
        LoadAssetBundle(dependency, moduleName);
}

Ref<Engine::Object> ResourceManager::LoadByKey(const std::string& assetName, int type, const std::string& moduleName,
                                               bool isTry, const Engine::TypeInfo& assetType)
{
    // Without a module nothing would later release the bundle, so the call is refused before the
    // lookup.
    if (moduleName.empty()) {
        Debugger::LogError("<ResourceManager> load asset must provide modulename. " + assetName);
        return nullptr;
    }
    const std::optional<std::string> abName = BundleOfAsset(assetName, type, isTry);
    return abName ? LoadFromBundle(*abName, assetName, moduleName, assetType) : nullptr;
}

Ref<Engine::Object> ResourceManager::LoadFromBundle(const std::string& assetBundleName, const std::string& assetName,
                                                    const std::string& moduleName, const Engine::TypeInfo& assetType)
{
    const Ref<AssetBundle> bundle = LoadAssetBundle(assetBundleName, moduleName);
    if (!bundle)
        return nullptr;
    const Ref<AssetBundleInfo> record = FindRecord(bundle->name);
    if (const Ref<Object> asset = bundle->Load(assetName, assetType))
        return asset;
    // An asset missing from its mapped bundle is looked for in the dependencies that are open, and
    // the first hit wins.
    for (const std::string& name : DependenciesOf(*record)) {
        const Ref<AssetBundleInfo> dependency = FindRecord(name);
        if (!dependency || !dependency->assetBundle)
            continue;
        if (const Ref<Object> asset = dependency->assetBundle->Load(assetName, assetType))
            return asset;
    }
    LogAssetMissing(assetName, assetBundleName);
    return nullptr;
}

Ref<Engine::Material> ResourceManager::LoadMaterial(const std::string& reskeyname, const std::string& moduleName,
                                                    bool isTry)
{
    return LoadAsset<Engine::Material>(reskeyname, ResType::Object, moduleName, isTry);
}

void ResourceManager::LoadSceneAB(const std::string& scenename, const std::string& moduleName)
{
    if (const std::optional<std::string> abName = BundleOfScene(scenename))
        LoadAssetBundle(*abName, moduleName);
}

void ResourceManager::LoadSpriteAsyn(const std::string& reskeyname, Loaded<Engine::Sprite> action,
                                     const std::string& moduleName)
{
    LoadAssetAsyn(reskeyname, action, ResType::Sprite, moduleName);
}

void ResourceManager::LoadPrefabAsyn(const std::string& reskeyname, Loaded<Engine::SceneObject> action,
                                     const std::string& moduleName)
{
    LoadAssetAsyn(reskeyname, action, ResType::Prefab, moduleName);
}

void ResourceManager::LoadObjectAsyn(const std::string& reskeyname, Loaded<Object> action,
                                     const std::string& moduleName)
{
    LoadAssetAsyn(reskeyname, action, ResType::Object, moduleName);
}

void ResourceManager::LoadSceneABAsync(const std::string& reskeyname, Engine::Callback<void(const std::string&)> action,
                                       const std::string& moduleName)
{
    if (const std::optional<std::string> abName = BundleOfScene(reskeyname))
        StartSequence(CoLoadSceneAB(*abName, reskeyname, action, moduleName));
}

Ref<Engine::BundleRequest> ResourceManager::BeginLoad(const std::string& abName) const
{
    if (!Tessar::IsSafeName(abName))
        return nullptr;
    const std::string path = BundlePath(abName);
    if (!AppConst::encryptRes) {
        Debugger::Log("load ab file async:" + path);
        return AssetBundle::LoadFromFileAsync(path);
    }
    Debugger::Log("load encrypted ab file:" + path);
    const std::optional<Engine::PooledBytes> bytes = ReadEncrypted(abName);
    return bytes ? AssetBundle::LoadFromMemoryAsync(*bytes) : nullptr;
}

/// Sequences that want the same bundle wait on one request. As none waits on another sequence, bundles that depend on
/// each other cannot hold each other up.
Sequence ResourceManager::OnLoadAssetBundle(Ref<AssetBundleInfo> record)
{
    // The record may have left the table while its dependencies were loading; loading it then
    // would give a bundle that no lookup finds.
    if (record->assetBundle || FindRecord(record->name) != record)
        co_return;
    if (!record->request)
        record->request = BeginLoad(record->name);
    // The local copy tells whether this load is still the current one. If BeginLoad gave null,
    // both sides of the later test are null, so Settle still reports the failure.
    const Ref<Engine::BundleRequest> request = record->request;
    if (request)
        co_await request;
    // Another load or an unload may have settled it meanwhile.
    if (record->request == request)
        Settle(*record, request ? request->Bundle() : nullptr, AsyncLoadFailed);
}

Sequence ResourceManager::OnLoadWithDependencies(Ref<AssetBundleInfo> record, std::string moduleName)
{
    // The dependencies are opened one after another before the bundle itself. The Ref held by this
    // sequence keeps the list alive across the waits.
    for (const std::string& name : DependenciesOf(*record)) {
        const Sequence dependency = OnLoadAssetBundle(Claim(name));
        co_await dependency;
    }
    const Sequence own = OnLoadAssetBundle(record);
    co_await own;
    if (!moduleName.empty())
        OnRecordModule(*record, moduleName);
}

// The strings are taken by value because the sequence outlives its caller's arguments; assetType
// is a pointer and must stay valid until the end. If the bundle or the asset is missing, action is
// not called.
Sequence ResourceManager::OnLoadAsset(std::string assetBundleName, std::string assetName,
                                      const Engine::TypeInfo* assetType, Loaded<Object> action, std::string moduleName)
{
    const Ref<AssetBundleInfo> record = Claim(assetBundleName);
    const Sequence loading = OnLoadWithDependencies(record, moduleName);
    co_await loading;
    if (!record->assetBundle)
        co_return;
    const Ref<Engine::AssetRequest> request = record->assetBundle->LoadAsync(assetName, *assetType);
    co_await request;
    if (const Ref<Object> asset = request->Result())
        action(assetName, asset);
    else
        LogAssetMissing(assetName, record->name);
}

// Unlike OnLoadAsset, this calls action even when the bundle failed to open.
Sequence ResourceManager::CoLoadSceneAB(std::string assetBundleName, std::string reskeyname,
                                        Engine::Callback<void(const std::string&)> action, std::string moduleName)
{
    const Sequence loading = OnLoadWithDependencies(Claim(assetBundleName), moduleName);
    co_await loading;
    action(reskeyname);
}

Ref<Engine::VideoClip> ResourceManager::PlayVideo(const std::string& reskeyname, const std::string& moduleName)
{
    return LoadObject<Engine::VideoClip>(reskeyname, moduleName);
}

// The key, in lower case, is both the bundle's file name and the clip's name in it. While a
// request for the bundle is still running this gives null instead of waiting.
Ref<Engine::VideoClip> ResourceManager::PlayVideoFromDownLoad(const std::string& reskeyname)
{
    if (IsEditorMode())
        return nullptr;
    const Ref<AssetBundleInfo> record = Claim(reskeyname);
    if (!record->assetBundle && !record->request) {
        const std::string path = AppConst::resourcesVideoPath + record->name;
        if (Tessar::IsSafeName(record->name) && Tessar::FileExists(path))
            Settle(*record, AssetBundle::LoadFromFile(path), BadVideoBundle);
        else
            Settle(*record, nullptr, NoVideoFile);
        if (record->assetBundle)
            RecordModule(*record, VideoModule);
    }
    return record->assetBundle ? record->assetBundle->Load<Engine::VideoClip>(record->name) : nullptr;
}

void ResourceManager::ClearAllVideoDownLoad()
{
    OnModuleDestroy(VideoModule);
}
