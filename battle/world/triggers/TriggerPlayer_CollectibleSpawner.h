/*
 * Declares a player trigger that holds references to the spawners it starts.
 */
#pragma once

#include "battle/world/triggers/PlayerTrigger.h"

namespace Kestrix {

// A forward declaration is enough for references; the .cpp includes the full type to call it.
class CollectibleSpawner;

/// Starts collectible spawners.
class TriggerPlayer_CollectibleSpawner : public PlayerTrigger {
public:
    static void Describe(Engine::Type<TriggerPlayer_CollectibleSpawner>& type);

    std::string GetEditorDescription() const override { return Help(SpawnerHelp); }

    List<Ref<CollectibleSpawner>> spawnerList;

private:
    void OnPlayerContact(UnitPlayer&) override;
    void OnDebugDraw() override;
};

} // namespace Kestrix
