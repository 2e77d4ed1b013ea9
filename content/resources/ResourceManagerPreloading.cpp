/*
 * Loads a prepared list of assets ahead of use, and works through a queue of prefabs to be placed
 * in the scene. Both run as sequences that take one item after another and report through
 * callbacks. AddPreLoadAsset fills the list before StartPreLoad; the names it puts in _preLoadABs
 * also keep those bundles loaded when modules are released.
 */
#include "content/resources/ResourceManager.h"

#include "content/resources/AssetBundleInfo.h"
#include "engine/graphics/Sprite.h"

using Engine::SceneObject;
using Engine::Sequence;
using Engine::Strings::ToLower;

namespace {

const Engine::TypeInfo& PreloadedType(int resType)
{
    switch (resType) {
    case ResType::Sprite: return Engine::TypeOf<Engine::Sprite>();
    case ResType::Prefab: return Engine::TypeOf<SceneObject>();
    default: return Engine::TypeOf<Engine::Object>();
    }
}

/// With a scale of zero, so that nothing shows before the scripts have set it up.
void PlaceHiddenInstance(const Ref<SceneObject>& original, const std::string& name, Ref<Engine::Transform> parent)
{
    const Ref<SceneObject> object = Engine::Instantiate(original, parent ? parent : nullptr);
    Engine::Transform& transform = object->GetTransform();
    transform.SetLocalPosition({});
    transform.SetLocalScale({});
    transform.SetLocalRotation(Quaternion::Identity);
    object->name = name;
}

} // namespace

// A key without a path is skipped and does not count in the total. The bundle name is lowered
// because record names are compared with it.
void ResourceManager::AddPreLoadAsset(const std::string& reskeyname, int resType)
{
    AssetInfo asset{.assetName = reskeyname, .type = resType};
    GetMapInfo(reskeyname, resType, asset.path, asset.abName);
    if (asset.path.empty())
        return;
    _preLoadABs.insert(ToLower(asset.abName));
    _preLoadAssets.push_back(std::move(asset));
}

int ResourceManager::StartPreLoad(Engine::Callback<void(int)> refreshDone, Engine::Action finishDone,
                                  bool autoClearPreList)
{
    // The sequence first waits a frame, so the caller has the total before refreshDone is called.
    StartSequence(CoStartPreLoad(refreshDone, finishDone, autoClearPreList));
    return PreLoadCount();
}

void ResourceManager::ClearPreList()
{
    _preLoadAssets.clear();
    _preLoadABs.clear();
}

Sequence ResourceManager::CoStartPreLoad(Engine::Callback<void(int)> refreshDone, Engine::Action finishDone,
                                         bool autoClearPreList)
{
    co_await Engine::NextFrame();
    // The count is read again on each round, as the list may change meanwhile. With three assets
    // refreshDone gets 1, 2 and 3, each before that asset is loaded.
    for (int i = 0; i < PreLoadCount(); ++i) {
        refreshDone(i + 1);
        // The callback may have cleared the list.
        if (i < PreLoadCount() && !IsEditorMode()) {
            const Sequence loading = PreLoad(_preLoadAssets[i]);
            co_await loading;
        }
    }
    co_await Engine::NextFrame();
    finishDone();
    if (autoClearPreList)
        ClearPreList();
}

// Not a sequence itself: asset is read before this returns and OnLoadAsset copies the strings, so
// clearing the list during the load does not disturb it.
Sequence ResourceManager::PreLoad(const AssetInfo& asset)
{
    const std::vector<std::string>& dependencies = DependenciesOf(*Claim(asset.abName));
    _preLoadABs.insert(dependencies.begin(), dependencies.end());
    return OnLoadAsset(asset.abName, asset.assetName, &PreloadedType(asset.type), nullptr, "");
}

void ResourceManager::InstantiateQueueAdd(const std::string& reskeyname, Ref<Engine::Transform> parent,
                                          Engine::Callback<void(Templates)> onFinish, const std::string& moduleName)
{
    // The sequence waits a frame before it reads the queue, so the item pushed below is there in
    // time. The onFinish used is that of the call that found the queue empty.
    if (_LoadQueue.empty())
        StartSequence(InstantiateQueue(onFinish));
    _LoadQueue.push_back({reskeyname, parent, moduleName});
}

Sequence ResourceManager::InstantiateQueue(Engine::Callback<void(Templates)> onFinish)
{
    const Templates templates;
    co_await Engine::NextFrame();
    while (!_LoadQueue.empty()) {
        const InstantiateQueueData item = std::move(_LoadQueue.front());
        _LoadQueue.pop_front();
        // The captured copy of templates shares its contents with the one given to onFinish, so
        // prefabs stored here show up there.
        const Loaded<Object> place = [templates, parent = item.parent](const std::string& key, Ref<Object> loaded) {
            const Ref<SceneObject> original = templates[key] = Engine::Cast<SceneObject>(loaded);
            PlaceHiddenInstance(original, key, parent);
        };
        const Sequence loading = OnLoadPrefab(item.name, place, item.moduleName);
        co_await loading;
        co_await Engine::NextFrame();
    }
    onFinish(templates);
}

Sequence ResourceManager::OnLoadPrefab(std::string reskeyname, Loaded<Object> action, std::string moduleName)
{
    // A missing key ends this without calling action, and the queue goes on with its next item.
    const ResourceMap::Entry* entry = FindEntry(reskeyname, ResType::Prefab, false);
    if (!entry || RefusedInEditor())
        co_return;
    const Sequence loading = OnLoadAsset(entry->abName, reskeyname, &Engine::TypeOf<SceneObject>(), action, moduleName);
    co_await loading;
}
