/*
 * Loads and frees pooled templates: a usable key leads to a prefab with a filled pool, and a
 * release clears that pool.
 */
#include "battle/combat/support/Definitions.h"

#include "content/resources/ResModuleUtility.h"
#include "engine/core/Strings.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix::Definitions {

bool IsKey(const std::optional<std::string>& key)
{
    return key && !Engine::Strings::Trim(*key).empty();
}

Ref<Engine::SceneObject> LoadPooled(ResModuleUtility& utility, const std::optional<std::string>& key, int count)
{
    // Trimming serves the test only; the key goes to the loader with its spaces.
    if (!IsKey(key))
        return nullptr;
    Ref<Engine::SceneObject> loaded = utility.LoadPrefab(*key, false, false);
    if (loaded)
        ObjectPoolManager::New(loaded, count);
    return loaded;
}

void Release(Ref<Engine::SceneObject>& pooled)
{
    if (pooled)
        ObjectPoolManager::Clear(pooled);
    // With the reference nulled, a second release skips the pool.
    pooled = nullptr;
}

} // namespace Kestrix::Definitions
