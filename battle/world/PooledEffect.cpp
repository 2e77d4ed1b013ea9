#include "battle/world/PooledEffect.h"

#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix::PooledEffect {

void Prepare(const Ref<Engine::SceneObject>& prefab)
{
    if (prefab)
        ObjectPoolManager::New(prefab, 1);
}

void Show(const Ref<Engine::SceneObject>& prefab, Vector3 position, bool expires, float duration)
{
    if (prefab)
        ObjectPoolManager::Spawn(prefab, position, {}, expires ? duration : ObjectPoolManager::UntilReturned);
}

} // namespace Kestrix::PooledEffect
