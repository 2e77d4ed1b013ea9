#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class Collectible;
class CollectibleSpawner;

/// The scene's drop service, which the scripts call when a unit drops items.
class CollectibleDropManager : public Engine::Component {
public:
    static void Describe(Engine::Type<CollectibleDropManager>& type);

    static Ref<CollectibleDropManager> GetInstance();
    /// A chance drop through the manager's spawner, outside its item limit.
    static void UnitDestroyed(Vector3 position);
    /// Near the position. It needs the database, not a manager; null for an unknown id.
    static Ref<Collectible> DropItem(int collectibleID, Vector3 position);

    Ref<CollectibleSpawner> spawner;

private:
    void OnCreate() override;
};

} // namespace Kestrix
