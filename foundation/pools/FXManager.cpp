/*
 * Hands out pooled effect instances by template name. The first Spawn of a name loads the prefab
 * and builds a GameObjectPool around it, which later calls reuse. DeSpawn without a name relies on
 * the instance still bearing the name that Spawn gave it.
 */
#include "foundation/pools/FXManager.h"

#include "content/resources/ResModuleUtility.h"
#include "engine/Engine.h"
#include "foundation/pools/GameObjectPool.h"

using Engine::SceneObject;

namespace Actor {

namespace {
const Engine::ResetHook reset([] { FXManager::Inst().Clear(); });
}

FXManager& FXManager::Inst()
{
    static FXManager inst;
    return inst;
}

Ref<SceneObject> FXManager::Spawn(const std::string& name)
{
    // A pool whose template went with its scene is made afresh.
    if (const Ref<GameObjectPool>* pool = _FXPool.Find(name); !pool || !(*pool)->CanCopy()) {
        const Ref<SceneObject> original = ResModuleUtility::LoadPrefabWithRMU(name, true, false);
        if (!original) {
            Engine::Log::Error("<FXManager> 检查是否未加入ResMap：" + name);
            return nullptr;
        }
        const Ref<GameObjectPool> made = New<GameObjectPool>(original, true);
        _FXPool[name] = made;
    }
    const Ref<SceneObject> instance = _FXPool[name]->Spawn(false);
    // Replaces the numbered name that the pool gives its copies: "Fire_2" becomes "Fire" again,
    // the key that DeSpawn(go) looks up.
    instance->name = name;
    return instance;
}

void FXManager::DeSpawn(const std::string& name, Ref<SceneObject> go)
{
    if (const Ref<GameObjectPool>* pool = _FXPool.Find(name))
        (*pool)->DeSpawn(std::move(go));
}

void FXManager::DeSpawn(Ref<SceneObject> go)
{
    if (go)
        DeSpawn(go->name, go);
}

void FXManager::Clear()
{
    // The map is emptied first, so a DeSpawn during the loop finds no pool.
    for (const auto& entry : std::exchange(_FXPool, {}))
        entry.second->Clear();
}

} // namespace Actor
