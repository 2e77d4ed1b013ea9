/*
 * Recycles copies of one scene object. An instance is either in _spawnList while handed out or in
 * _cacheQueue while parked, inactive, under a root that all these pools share. Spawn takes the
 * longest-parked usable instance or makes a copy, and DeSpawn parks it again.
 */
#include "foundation/pools/GameObjectPool.h"

#include "engine/Engine.h"

using Engine::SceneObject;

namespace Actor {
namespace {

constexpr const char* CacheRootName = "PoolCacheRoot";

Ref<Engine::Transform> cacheRoot;
const Engine::ResetHook reset([] { cacheRoot = nullptr; });

Engine::Transform& CacheRoot()
{
    // The reference tests as unset once the root is destroyed, so it is then found or made anew.
    if (!cacheRoot) {
        const Ref<SceneObject> found = SceneObject::Find(CacheRootName);
        cacheRoot = (found ? found : SceneObject::Create(CacheRootName))->GetTransform();
    }
    return *cacheRoot;
}

} // namespace

GameObjectPool::GameObjectPool(Ref<SceneObject> original, bool isInsertCache) : _instanceTarget(std::move(original))
{
    CacheRoot();
    if (isInsertCache)
        Park(_instanceTarget);
}

Ref<SceneObject> GameObjectPool::Spawn(bool isPreSpawn)
{
    if (isPreSpawn) {
        const Ref<SceneObject> copy = MakeCopy();
        Park(copy);
        return copy;
    }
    Ref<SceneObject> instance;
    // The pop follows the body even when an instance was just chosen, so the chosen one leaves the
    // queue along with the dead entries before it.
    for (; !instance && !_cacheQueue.empty(); _cacheQueue.pop_front())
        if (_cacheQueue.front() && !_cacheQueue.front()->IsDestroyPending())
            instance = _cacheQueue.front();
    if (!instance)
        instance = MakeCopy();
    _spawnList.Add(instance);
    instance->SetActive(true);
    return instance;
}

void GameObjectPool::DeSpawn(Ref<SceneObject> go)
{
    // Remove fails for an object that is not out, so a second DeSpawn cannot park it twice.
    if (_spawnList.Remove(go))
        Park(go);
}

void GameObjectPool::DeSpawnAll()
{
    // Stops Park from making a new root once the old one has gone; the spawn list is then left as
    // it was.
    if (!cacheRoot)
        return;
    for (const Ref<SceneObject> go : std::exchange(_spawnList, {}))
        Park(go);
}

// If the template was inserted as an instance, it is destroyed too, and CanCopy is false from then
// on.
void GameObjectPool::Clear()
{
    for (const Ref<SceneObject> go : std::exchange(_spawnList, {}))
        Engine::DestroyNow(go);
    for (const Ref<SceneObject>& go : std::exchange(_cacheQueue, {}))
        Engine::DestroyNow(go);
}

bool GameObjectPool::IsDeSpawn(const Ref<SceneObject>& go) const
{
    return std::find(_cacheQueue.begin(), _cacheQueue.end(), go) != _cacheQueue.end();
}

Ref<SceneObject> GameObjectPool::MakeCopy() const
{
    const Ref<SceneObject> copy = Engine::Instantiate(_instanceTarget);
    // A pre-spawn with 3 parked and 2 out gives a name ending in "_6".
    copy->name = _instanceTarget->name + "_" + std::to_string(_cacheQueue.size() + _spawnList.Count() + 1);
    return copy;
}

void GameObjectPool::Park(const Ref<SceneObject>& go)
{
    // One that is to be destroyed would go from under its next holder.
    if (!go || go->IsDestroyPending())
        return;
    go->GetTransform().SetParent(CacheRoot());
    go->SetActive(false);
    _cacheQueue.push_back(go);
}

} // namespace Actor
