#pragma once

#include "content/resources/ResourceMap.h"
#include "engine/Engine.h"

#include <array>
#include <deque>
#include <set>
#include <unordered_set>

namespace Engine {
class AssetBundle;
class AssetBundleManifest;
class BundleRequest;
class Material;
class Sprite;
class VideoClip;
} // namespace Engine
namespace Tessar {
class FSLayer;
}
class AssetBundleInfo;

/// An asset on the preload list.
struct AssetInfo {
    std::string assetName;
    std::string abName;
    std::string path;
    int type = 0;
};

/// Turns resource keys into assets. Every load is recorded for a module, a name such as a screen's; a bundle that its
/// last module has released is unloaded, with all that was loaded from it, about a second later.
/// A load that fails is logged and answers null; `isTry` keeps a missing key out of the log.
class ResourceManager : public Engine::Component {
public:
    /// Gets the key and the asset, on success only.
    template <class T>
    using Loaded = Engine::Callback<void(const std::string&, Ref<T>)>;
    using Templates = Dictionary<std::string, Ref<Engine::SceneObject>>;

    static void Describe(Engine::Type<ResourceManager>& type);

    /// Reads the resource maps and the bundle manifest. It mounts nothing.
    void OnInit();
    void Deinit();
    void Mount(const std::string& name);
    void Unmount(const std::string& name);

    /// Both outputs are empty for a missing key.
    void GetMapInfo(const std::string& assetName, int resType, std::string& editorPath, std::string& abName,
                    bool isTry = false);
    /// Logs once per key and type.
    void LogMissing(int resType, const std::string& assetName);
    static std::string GetResName(const std::string& reskeyname) { return reskeyname; }
    /// Despite its name, the key's asset path in the object map.
    std::optional<std::string> GetResABNameInObj(const std::string& reskeyname);

    // Synchronous loads.

    /// `type` is one of ResType.
    template <class T>
    Ref<T> LoadAsset(const std::string& assetName, int type, const std::string& moduleName, bool isTry = false)
    {
        return Engine::Cast<T>(LoadByKey(assetName, type, moduleName, isTry, Engine::TypeOf<T>()));
    }
    template <class T>
    Ref<T> LoadAsset(const std::string& assetBundleName, const std::string& assetName, const std::string& moduleName)
    {
        return Engine::Cast<T>(LoadFromBundle(assetBundleName, assetName, moduleName, Engine::TypeOf<T>()));
    }
    template <class T>
    Ref<T> LoadObject(const std::string& reskeyname, const std::string& moduleName)
    {
        return LoadAsset<T>(reskeyname, ResType::Object, moduleName);
    }
    Ref<Engine::Material> LoadMaterial(const std::string& reskeyname, const std::string& moduleName,
                                       bool isTry = false);
    /// With its dependencies.
    Ref<Engine::AssetBundle> LoadAssetBundle(const std::string& assetBundleName, const std::string& moduleName);
    /// Loads the bundle that holds a scene, which makes the scene loadable.
    void LoadSceneAB(const std::string& scenename, const std::string& moduleName);

    // Asynchronous loads. With an empty module name nothing is recorded.

    template <class T>
    void LoadAssetAsyn(const std::string& reskeyname, Loaded<T> action, int resType, const std::string& moduleName)
    {
        if (const std::optional<std::string> abName = BundleOfAsset(reskeyname, resType, false))
            LoadAssetAsyn<T>(*abName, reskeyname, action, moduleName);
    }
    template <class T>
    void LoadAssetAsyn(const std::string& assetBundleName, const std::string& assetName, Loaded<T> action,
                       const std::string& moduleName)
    {
        const auto typed = [action](const std::string& key, Ref<Object> asset) { action(key, Engine::Cast<T>(asset)); };
        StartSequence(OnLoadAsset(assetBundleName, assetName, &Engine::TypeOf<T>(), typed, moduleName));
    }
    void LoadSpriteAsyn(const std::string& reskeyname, Loaded<Engine::Sprite> action, const std::string& moduleName);
    void LoadPrefabAsyn(const std::string& reskeyname, Loaded<Engine::SceneObject> action,
                        const std::string& moduleName);
    void LoadObjectAsyn(const std::string& reskeyname, Loaded<Object> action, const std::string& moduleName);
    /// `action` gets the key, also when the bundle failed to load.
    void LoadSceneABAsync(const std::string& reskeyname, Engine::Callback<void(const std::string&)> action,
                          const std::string& moduleName);

    // Modules.

    void AddModuleRef(const std::string& moduleName);
    /// Releases the module with its last reference. False when it has no count.
    bool DelModuleRef(const std::string& moduleName);
    void AddUnusedModule(const std::string& moduleName) { _refCountDic.try_emplace(moduleName, 0); }
    bool ContainModule(const std::string& moduleName) const { return _refCountDic.contains(moduleName); }
    /// Releases the module's bundles and leaves its count alone. The flags change nothing.
    void OnModuleDestroy(const std::string& moduleName, bool isTry = false, bool unloadAll = false);
    /// Releases the modules that have loaded something but were never referenced.
    void UnloadUnusedModule();
    /// At once, whoever uses it, unless it is pinned. `force` destroys what was loaded from it too.
    void UnloadAssetBundle(const std::string& assetBundleName, bool force = false);
    /// Without `callBack`, which gets the progress, `finishDone` is not called either.
    void UnloadUnused(Engine::Callback<void(float)> callBack = {}, Engine::Action finishDone = {});

    // Preloading. The bundles of listed assets are pinned until the list is cleared.

    void AddPreLoadAsset(const std::string& reskeyname, int resType);
    /// Answers the number of listed assets. `refreshDone` gets 1, 2, ... before each load.
    int StartPreLoad(Engine::Callback<void(int)> refreshDone, Engine::Action finishDone, bool autoClearPreList);
    void ClearPreList();
    int PreLoadCount() const { return static_cast<int>(_preLoadAssets.size()); }
    /// Makes one instance a frame, with a scale of zero. Only the `onFinish` of the call that found the queue empty is
    /// used; it gets the templates, not the instances.
    void InstantiateQueueAdd(const std::string& reskeyname, Ref<Engine::Transform> parent,
                             Engine::Callback<void(Templates)> onFinish, const std::string& moduleName);

    // Videos.

    Ref<Engine::VideoClip> PlayVideo(const std::string& reskeyname, const std::string& moduleName);
    /// From a bundle of that name in the video folder.
    Ref<Engine::VideoClip> PlayVideoFromDownLoad(const std::string& reskeyname);
    void ClearAllVideoDownLoad();

    // Diagnostics, written to the log.

    void PrintAliveAssetBundles() const;
    void SnapshotAliveAssetBundleNames();
    void DiffAliveAssetBundles() const;

    static inline Ref<ResourceManager> instance;

    Ref<Tessar::FSLayer> fs;
    std::set<std::string> aliveAssetBundleNames;

private:
    /// Holds the manifest's bundle, and is never released for being unreferenced.
    static constexpr const char* ManifestModule = "manifest";

    struct InstantiateQueueData {
        std::string name;
        Ref<Engine::Transform> parent;
        std::string moduleName;
    };

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void LoadPackagedMaps();
    void LoadEditorMaps();
    void DisposeMountLayer();
    void OnPackageDownloaded(const std::string& name, bool success);
    const ResourceMap::Entry* FindEntry(const std::string& key, int resType, bool isTry);
    /// The bundle to load a key from; none when there is nothing to load.
    std::optional<std::string> BundleOfAsset(const std::string& key, int resType, bool isTry);
    /// A missing key gives an empty name, whose load fails.
    std::optional<std::string> BundleOfScene(const std::string& key);
    /// The editor mode has no bundles.
    static bool IsEditorMode();
    /// IsEditorMode, with an error in the log.
    static bool RefusedInEditor();

    Ref<Object> LoadByKey(const std::string& assetName, int type, const std::string& moduleName, bool isTry,
                          const Engine::TypeInfo& assetType);
    Ref<Object> LoadFromBundle(const std::string& assetBundleName, const std::string& assetName,
                               const std::string& moduleName, const Engine::TypeInfo& assetType);
    Ref<AssetBundleInfo> FindRecord(const std::string& abName) const;
    /// The bundle's record, new if need be, taken off the countdown.
    Ref<AssetBundleInfo> Claim(const std::string& abName);
    const std::vector<std::string>& DependenciesOf(AssetBundleInfo& record) const;
    void LoadDependencies(AssetBundleInfo& record, const std::string& moduleName);
    std::optional<Engine::PooledBytes> ReadEncrypted(const std::string& abName) const;
    void LoadNow(AssetBundleInfo& record);
    Ref<Engine::BundleRequest> BeginLoad(const std::string& abName) const;
    /// Ends a load: keeps the bundle, or forgets the record and logs `failure`.
    void Settle(AssetBundleInfo& record, Ref<Engine::AssetBundle> bundle, const char* failure);

    Engine::Sequence OnLoadAsset(std::string assetBundleName, std::string assetName, const Engine::TypeInfo* assetType,
                                 Loaded<Object> action, std::string moduleName);
    Engine::Sequence OnLoadWithDependencies(Ref<AssetBundleInfo> record, std::string moduleName);
    Engine::Sequence OnLoadAssetBundle(Ref<AssetBundleInfo> record);
    Engine::Sequence CoLoadSceneAB(std::string assetBundleName, std::string reskeyname,
                                   Engine::Callback<void(const std::string&)> action, std::string moduleName);

    /// False when the module had recorded the bundle before.
    bool RecordModule(AssetBundleInfo& record, const std::string& moduleName);
    void OnRecordModule(AssetBundleInfo& record, const std::string& moduleName);
    void RunUnloadTick();
    void Unload(AssetBundleInfo& record, bool destroyAssets);
    Engine::Sequence ReportUnloading(Ref<Engine::AsyncOperation> operation, Engine::Callback<void(float)> callBack,
                                     Engine::Action finishDone);

    Engine::Sequence CoStartPreLoad(Engine::Callback<void(int)> refreshDone, Engine::Action finishDone,
                                    bool autoClearPreList);
    Engine::Sequence PreLoad(const AssetInfo& asset);
    Engine::Sequence InstantiateQueue(Engine::Callback<void(Templates)> onFinish);
    Engine::Sequence OnLoadPrefab(std::string reskeyname, Loaded<Object> action, std::string moduleName);
    std::vector<std::string> AliveBundleNames() const;

    std::array<ResourceMap, std::size(ResType::All)> _resmaps;
    std::array<std::unordered_set<std::string>, std::size(ResType::All)> _missingAssetNames;
    Ref<Engine::AssetBundleManifest> _assetBundleManifest;
    Engine::OrderedMap<std::string, int> _UnUseAssetsMap; ///< The ticks left until each bundle is unloaded.
    Engine::OrderedMap<std::string, Ref<AssetBundleInfo>> _loadedAssetBundles; ///< By lower-case name.
    std::unordered_map<std::string, std::vector<Ref<AssetBundleInfo>>> _moduleDic;
    std::unordered_map<std::string, int> _refCountDic;
    std::vector<AssetInfo> _preLoadAssets;
    std::unordered_set<std::string> _preLoadABs;
    std::deque<InstantiateQueueData> _LoadQueue;
    float m_Dtime = 0; ///< Unscaled seconds towards the next unload tick.
};
