/*
 * Hands effect templates to the object pool: Prepare asks for one copy ahead of time, and Show
 * spawns one for a set time or until returned.
 */
#include "battle/world/PooledEffect.h"

#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix::PooledEffect {

void Prepare(const Ref<Engine::SceneObject>& original)
{
    if (original)
        ObjectPoolManager::New(original, 1);
}

void Show(const Ref<Engine::SceneObject>& original, Vector3 position, bool expires, float duration)
{
    if (original)
        ObjectPoolManager::Spawn(original, position, {}, expires ? duration : ObjectPoolManager::UntilReturned);
}

} // namespace Kestrix::PooledEffect
