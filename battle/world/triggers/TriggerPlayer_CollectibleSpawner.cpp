/*
 * Starts the listed collectible spawners at the player's contact and then runs the shared trigger
 * steps; its debug drawing links the trigger to those spawners.
 */
#include "battle/world/triggers/TriggerPlayer_CollectibleSpawner.h"

#include "battle/world/collectibles/CollectibleSpawner.h"

namespace Kestrix {

ENGINE_TYPE(TriggerPlayer_CollectibleSpawner, Trigger);

void TriggerPlayer_CollectibleSpawner::Describe(Engine::Type<TriggerPlayer_CollectibleSpawner>& type)
{
    using T = TriggerPlayer_CollectibleSpawner;
    type.Field("spawnerList", &T::spawnerList);
}

void TriggerPlayer_CollectibleSpawner::OnPlayerContact(UnitPlayer&)
{
    for (const Ref<CollectibleSpawner>& spawner : spawnerList) {
        // An empty entry is skipped and does not keep the trigger from being used up.
        if (spawner)
            spawner->StartSpawn();
    }
    Triggered();
}

void TriggerPlayer_CollectibleSpawner::OnDebugDraw()
{
    Trigger::OnDebugDraw();
    for (const Ref<CollectibleSpawner>& spawner : spawnerList)
        DrawLinkTo(spawner);
}

} // namespace Kestrix
