/*
 * Drops collectibles into the scene through static calls that the scripts can reach. OnCreate
 * records this component as the current instance and takes the CollectibleSpawner from its own
 * object. UnitDestroyed hands a position to that spawner, which rolls whether anything appears.
 * DropItem bypasses both: it finds a template in Collectible_DB and copies it near the position.
 */
#include "battle/world/collectibles/CollectibleDropManager.h"

#include "battle/world/collectibles/Collectible.h"
#include "battle/world/collectibles/CollectibleSpawner.h"
#include "battle/world/collectibles/Collectible_DB.h"

namespace Kestrix {
namespace {

constexpr float DropScatter = 1.5f;

Ref<CollectibleDropManager> instance;
const Engine::ResetHook reset([] { instance = nullptr; });

} // namespace

ENGINE_TYPE(CollectibleDropManager, Engine::Component);

void CollectibleDropManager::Describe(Engine::Type<CollectibleDropManager>& type)
{
    type.Field("spawner", &CollectibleDropManager::spawner, Engine::ScriptOnly)
        .StaticMethod("GetInstance", &GetInstance)
        .StaticMethod("UnitDestroyed", &UnitDestroyed)
        .StaticMethod("DropItem", &DropItem);
}

void CollectibleDropManager::OnCreate()
{
    instance = this;
    spawner = GetComponent<CollectibleSpawner>();
    // Cleared before the spawner's OnStart reads it, so no timed spawning begins there and the
    // spawner waits for UnitDestroyed.
    if (spawner)
        spawner->spawnUponStart = false;
}

Ref<CollectibleDropManager> CollectibleDropManager::GetInstance()
{
    return instance ? instance : nullptr;
}

void CollectibleDropManager::UnitDestroyed(Vector3 position)
{
    if (instance && instance->spawner)
        instance->spawner->SpawnItem(position);
}

Ref<Collectible> CollectibleDropManager::DropItem(int collectibleID, Vector3 position)
{
    const Ref<Collectible> original = Collectible_DB::GetCollectibleByID(collectibleID);
    if (!original)
        return nullptr;
    // Each call rolls one axis between -1.5 and 1.5, so a drop lands at most about 2.1 from the
    // position, at the same height.
    const auto scatter = [] { return Engine::Random::Range(-DropScatter, DropScatter); };
    return original->SpawnCopy(position + Vector3{scatter(), 0, scatter()});
}

} // namespace Kestrix
