/*
 * Decides when bundles are unloaded. A recorded use is kept on both sides: in the bundle's
 * moduleList and in the module's list in _moduleDic. When a module is released, bundles left
 * without a module get a countdown in _UnUseAssetsMap, which OnFrame drives and a new claim
 * cancels. Bundles named in _preLoadABs are spared by the countdown and by UnloadAssetBundle, and
 * Unload does the actual release.
 */
#include "content/resources/ResourceManager.h"

#include "content/resources/AssetBundleInfo.h"
#include "foundation/logging/Debugger.h"

#include <map>

namespace {

// The delay lets a screen that is closed and opened again keep its bundles.
constexpr int UnloadTicks = 10;
// Frames of 0.016 s add up to 0.112 after seven, so a tick falls on every seventh frame and ten
// ticks take about 1.12 s. A long frame still counts as one tick.
constexpr float TickSeconds = 0.1f;

} // namespace

void ResourceManager::AddModuleRef(const std::string& moduleName)
{
    ++_refCountDic[moduleName];
}

// False means that the module has no count. With a count of 2 the first call leaves 1, and the
// second releases the module's bundles.
bool ResourceManager::DelModuleRef(const std::string& moduleName)
{
    const auto count = _refCountDic.find(moduleName);
    if (count == _refCountDic.end())
        return false;
    if (--count->second == 0) {
        _refCountDic.erase(count);
        OnModuleDestroy(moduleName);
    }
    return true;
}

bool ResourceManager::RecordModule(AssetBundleInfo& record, const std::string& moduleName)
{
    if (!record.RecordModule(moduleName))
        return false;
    const auto [bundles, isNew] = _moduleDic.try_emplace(moduleName);
    if (isNew)
        AddUnusedModule(moduleName);
    bundles->second.emplace_back(record);
    return true;
}

/// A bundle that failed still passes the module on, or its dependencies would stay loaded for no one.
void ResourceManager::OnRecordModule(AssetBundleInfo& record, const std::string& moduleName)
{
    const auto keep = [&](const Ref<AssetBundleInfo>& loaded) {
        if (!loaded || !loaded->assetBundle)
            return;
        // During the wait another module's release may have started a countdown on this bundle,
        // which must not run on now that it is in use.
        _UnUseAssetsMap.Remove(loaded->name);
        RecordModule(*loaded, moduleName);
    };
    keep(record);
    for (const std::string& name : DependenciesOf(record))
        keep(FindRecord(name));
}

void ResourceManager::OnModuleDestroy(const std::string& moduleName, bool, bool)
{
    if (IsEditorMode())
        return;
    // The list is taken out of the map first. A bundle starts its countdown when this was its last
    // module: one used by a and b stays when a goes.
    const auto released = _moduleDic.extract(moduleName);
    if (!released)
        return;
    for (auto place = released.mapped().rbegin(); place != released.mapped().rend(); ++place) {
        AssetBundleInfo& record = **place;
        if (record.moduleList.Remove(moduleName) && record.moduleList.IsEmpty() && !_preLoadABs.contains(record.name))
            _UnUseAssetsMap[record.name] = UnloadTicks;
    }
}

void ResourceManager::UnloadUnusedModule()
{
    // A copy, because the loop erases from _refCountDic.
    const std::map<std::string, int> counts(_refCountDic.begin(), _refCountDic.end());
    for (const auto& [moduleName, count] : counts) {
        if (count != 0 || moduleName == ManifestModule)
            continue;
        _refCountDic.erase(moduleName);
        OnModuleDestroy(moduleName);
    }
}

void ResourceManager::UnloadAssetBundle(const std::string& assetBundleName, bool force)
{
    const std::string name = Engine::Strings::ToLower(assetBundleName);
    _UnUseAssetsMap.Remove(name);
    const Ref<AssetBundleInfo> record = FindRecord(name);
    if (!record)
        return Debugger::LogWarning("<ResourceManager> UnloadAB failed, ab not loaded! {0}", assetBundleName);

    // The lists of the modules must let go of the record, or they would keep an unloaded one.
    for (const std::string& moduleName : record->moduleList) {
        std::vector<Ref<AssetBundleInfo>>& bundles = _moduleDic[moduleName];
        std::erase(bundles, record);
        if (bundles.empty())
            _moduleDic.erase(moduleName);
    }
    record->moduleList.Clear();
    if (!_preLoadABs.contains(name))
        Unload(*record, force);
}

void ResourceManager::Unload(AssetBundleInfo& record, bool destroyAssets)
{
    // After this a new claim makes a fresh record, and the cleared request tells a waiting
    // sequence not to settle this one.
    _loadedAssetBundles.Remove(record.name);
    // A load cannot be called off, and its bundle would stay for good.
    if (const Ref<Engine::BundleRequest> request = std::exchange(record.request, nullptr))
        record.assetBundle = request->Bundle();
    if (const Ref<Engine::AssetBundle> bundle = std::exchange(record.assetBundle, nullptr))
        bundle->Unload(destroyAssets);
}

void ResourceManager::OnFrame()
{
    m_Dtime += Engine::Time::UnscaledDelta();
    if (m_Dtime <= TickSeconds)
        return;
    m_Dtime = 0;
    RunUnloadTick();
}

void ResourceManager::RunUnloadTick()
{
    // Due names are collected first because the second loop removes entries from the map that is
    // being counted down.
    std::vector<std::string> due;
    for (auto& [name, ticks] : _UnUseAssetsMap)
        if (--ticks <= 0)
            due.push_back(name);
    for (const std::string& name : due) {
        const Ref<AssetBundleInfo> record = FindRecord(name);
        if (_UnUseAssetsMap.Remove(name) && record && !_preLoadABs.contains(name))
            Unload(*record, true);
    }
}

void ResourceManager::UnloadUnused(Engine::Callback<void(float)> callBack, Engine::Action finishDone)
{
    UnloadUnusedModule();
    const Ref<Engine::AsyncOperation> operation = Engine::AssetBundle::UnloadUnusedAssets();
    if (callBack)
        StartSequence(ReportUnloading(operation, callBack, finishDone));
}

Engine::Sequence ResourceManager::ReportUnloading(Ref<Engine::AsyncOperation> operation,
                                                  Engine::Callback<void(float)> callBack, Engine::Action finishDone)
{
    while (!operation->IsDone()) {
        callBack(operation->Progress());
        co_await Engine::NextFrame();
    }
    co_await Engine::NextFrame();
    finishDone();
}
