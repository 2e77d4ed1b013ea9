/*
 * Rolls for collectibles, either on a timer inside an area or on request at a given position.
 * StartSpawn runs the endless SpawnForever sequence, which calls SpawnItem and records what it
 * gets in existingItemList. Items requested from elsewhere go through the same SpawnItem but are
 * not recorded. When a recorded item is disabled, ItemTriggeredCallback takes it off the list,
 * which makes room for another under maxItemCount.
 */
#include "battle/world/collectibles/CollectibleSpawner.h"

#include "battle/world/areas/KexArea.h"
#include "battle/world/collectibles/Collectible.h"
#include "battle/world/collectibles/CollectibleDropManager.h"
#include "foundation/pools/ObjectPoolManager.h"

namespace Kestrix {

ENGINE_TYPE(CollectibleSpawnInfo);
ENGINE_TYPE(CollectibleSpawner, Engine::Component);

void CollectibleSpawnInfo::Describe(Engine::Type<CollectibleSpawnInfo>& type)
{
    type.Field("item", &CollectibleSpawnInfo::item)
        .Field("chance", &CollectibleSpawnInfo::chance)
        .Field("cooldown", &CollectibleSpawnInfo::cooldown)
        .Field("currentCD", &CollectibleSpawnInfo::currentCD, Engine::ScriptOnly);
}

void CollectibleSpawner::Describe(Engine::Type<CollectibleSpawner>& type)
{
    type.Field("spawnUponStart", &CollectibleSpawner::spawnUponStart)
        .Field("spawnArea", &CollectibleSpawner::spawnArea)
        .Field("startDelay", &CollectibleSpawner::startDelay)
        .Field("spawnCD", &CollectibleSpawner::spawnCD)
        .Field("maxItemCount", &CollectibleSpawner::maxItemCount)
        .Field("spawnChance", &CollectibleSpawner::spawnChance)
        .Field("failModifier", &CollectibleSpawner::failModifier)
        .Field("spawnItemList", &CollectibleSpawner::spawnItemList)
        .Method("StartSpawn", &CollectibleSpawner::StartSpawn)
        .Method("SpawnItem", &CollectibleSpawner::SpawnItem)
        .Method("ItemTriggeredCallback", &CollectibleSpawner::ItemTriggeredCallback)
        .Holds(&CollectibleSpawner::existingItemList);
}

void CollectibleSpawner::OnCreate()
{
    Area();
}

// Adds an area to the object when none was assigned, so callers can use the result without a test.
KexArea& CollectibleSpawner::Area()
{
    if (!spawnArea)
        spawnArea = Owner().AddComponent<KexArea>();
    return *spawnArea;
}

void CollectibleSpawner::OnStart()
{
    // Entries without an item go first, because the loop below dereferences the item of every
    // entry to prepare its pool.
    spawnItemList.RemoveIf([](const Ref<CollectibleSpawnInfo>& entry) { return !entry || !entry->item; });
    for (const Ref<CollectibleSpawnInfo>& entry : spawnItemList)
        ObjectPoolManager::New(Ref(&entry->item->Owner()), 1);
    if (spawnUponStart)
        StartSpawn();
}

void CollectibleSpawner::OnFrame()
{
    // The cooldowns run on below zero; ChooseEntry takes zero or less as ready.
    for (const Ref<CollectibleSpawnInfo>& entry : spawnItemList) {
        if (entry)
            entry->currentCD -= Engine::Time::Delta();
    }
}

void CollectibleSpawner::OnDebugDraw()
{
    if (spawnArea && !GetComponent<CollectibleDropManager>())
        spawnArea->gizmoColor = {1, 1, 0, 1};
}

void CollectibleSpawner::StartSpawn()
{
    // The exchange sets the flag and returns its old value, so a second call cannot start a
    // parallel sequence that would double the spawn rate.
    if (!std::exchange(spawnStarted, true))
        StartSequence(SpawnForever());
}

Engine::Sequence CollectibleSpawner::SpawnForever()
{
    // With the defaults the first try comes after 5 seconds and the others follow 10 seconds
    // apart, whether or not the one before succeeded.
    co_await Engine::Seconds(startDelay);
    while (true) {
        if (const Ref<Collectible> item = SpawnItem(Area().GetPosition())) {
            item->SetTriggerCallback({this, &CollectibleSpawner::ItemTriggeredCallback});
            existingItemList.Add(item);
        }
        co_await Engine::Seconds(spawnCD);
    }
}

Ref<Collectible> CollectibleSpawner::SpawnItem(Vector3 position)
{
    // A full list ends the try before the roll, so waiting for a pickup does not raise failCount.
    if (existingItemList.Count() >= maxItemCount)
        return nullptr;
    // By default the chance is 0.2 at first, 0.5 after three failures and about 1 after eight.
    if (Engine::Random::Value() > spawnChance + failModifier * static_cast<float>(failCount)) {
        ++failCount;
        return nullptr;
    }
    // The count restarts as soon as this roll succeeds, even if ChooseEntry then finds nothing
    // ready.
    failCount = 0;

    const Ref<CollectibleSpawnInfo> entry = ChooseEntry();
    if (!entry)
        return nullptr;
    const Ref<Collectible> item = entry->item->SpawnCopy(position);
    entry->currentCD = entry->cooldown;
    return item;
}

// Every ready entry rolls its own chance, and one of those that pass is picked at random. Two
// ready entries with a chance of 0.5 are each picked 37.5% of the time, and in the remaining 25%
// the result is null.
Ref<CollectibleSpawnInfo> CollectibleSpawner::ChooseEntry() const
{
    List<Ref<CollectibleSpawnInfo>> candidates;
    for (const Ref<CollectibleSpawnInfo>& entry : spawnItemList) {
        if (entry && entry->item && entry->currentCD <= 0 && Engine::Random::Value() <= entry->chance)
            candidates.Add(entry);
    }
    return candidates.IsEmpty() ? nullptr : candidates[Engine::Random::Range(0, candidates.Count())];
}

void CollectibleSpawner::ItemTriggeredCallback(Ref<Collectible> item)
{
    existingItemList.Remove(item);
}

} // namespace Kestrix
