#pragma once

#include "engine/scene/SceneObject.h"

namespace Actor {

/// Copies of one effect object, parked under the scene object "PoolCacheRoot", which is made if the scene has none.
class GameObjectPool : public Engine::Object {
public:
    /// With `isInsertCache` the template itself is the first parked instance.
    GameObjectPool(Ref<Engine::SceneObject> original, bool isInsertCache);

    /// With `isPreSpawn` a new copy is parked and answered without being handed out.
    Ref<Engine::SceneObject> Spawn(bool isPreSpawn);
    /// Nothing unless this pool handed it out.
    void DeSpawn(Ref<Engine::SceneObject> go);
    void DeSpawnAll();
    /// Destroys every instance at once.
    void Clear();
    bool IsDeSpawn(const Ref<Engine::SceneObject>& go) const;
    /// False once the template has gone, with its scene for instance.
    bool CanCopy() const { return static_cast<bool>(_instanceTarget); }

private:
    Ref<Engine::SceneObject> MakeCopy() const;
    void Park(const Ref<Engine::SceneObject>& go);

    List<Ref<Engine::SceneObject>> _spawnList;
    std::deque<Ref<Engine::SceneObject>> _cacheQueue;
    Ref<Engine::SceneObject> _instanceTarget;
};

} // namespace Actor
