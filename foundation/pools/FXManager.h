#pragma once

#include "engine/scene/SceneObject.h"

namespace Actor {

class GameObjectPool;

/// Pools of effects by template name, loaded through the resource loader.
class FXManager {
public:
    static FXManager& Inst();

    /// The instance is named after its template. Null when there is no such template, which is logged.
    Ref<Engine::SceneObject> Spawn(const std::string& name);
    /// Nothing when there is no pool of that name.
    void DeSpawn(const std::string& name, Ref<Engine::SceneObject> go);
    /// To the pool of the object's own name.
    void DeSpawn(Ref<Engine::SceneObject> go);
    void Clear();

private:
    Engine::OrderedMap<std::string, Ref<GameObjectPool>> _FXPool;
};

} // namespace Actor
