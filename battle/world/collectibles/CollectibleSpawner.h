#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class Collectible;
class KexArea;

class CollectibleSpawnInfo : public Engine::Object {
public:
    static void Describe(Engine::Type<CollectibleSpawnInfo>& type);

    Ref<Collectible> item;
    float chance = 0.5f;
    float cooldown = 10; ///< Seconds in which the item is not chosen again.
    float currentCD = 0;
};

/// Tries at intervals to put a collectible into its area. Each failed try makes the next likelier.
class CollectibleSpawner : public Engine::Component {
public:
    static void Describe(Engine::Type<CollectibleSpawner>& type);

    /// Works once.
    void StartSpawn();
    /// One try; null when it fails.
    Ref<Collectible> SpawnItem(Vector3 position);
    void ItemTriggeredCallback(Ref<Collectible> item);

    bool spawnUponStart = true;
    Ref<KexArea> spawnArea;
    float startDelay = 5;
    float spawnCD = 10;
    int maxItemCount = 1;
    float spawnChance = 0.2f;
    float failModifier = 0.1f;
    List<Ref<CollectibleSpawnInfo>> spawnItemList;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDebugDraw() override;
    KexArea& Area();
    Engine::Sequence SpawnForever();
    Ref<CollectibleSpawnInfo> ChooseEntry() const;

    bool spawnStarted = false;
    List<Ref<Collectible>> existingItemList;
    int failCount = 0;
};

} // namespace Kestrix
