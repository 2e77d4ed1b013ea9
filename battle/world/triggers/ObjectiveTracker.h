#pragma once

#include "engine/Engine.h"

namespace Kestrix {

class Collectible;
class Trigger;
class Unit;
class UnitSpawner;

/// A scene's record of what is left to do. It decides nothing: the scripts end the battle.
class ObjectiveTracker : public Engine::Component {
public:
    static void Describe(Engine::Type<ObjectiveTracker>& type);

    bool IsComplete() const { return false; }
    void CheckObjectiveComplete() const {}
    void GainScore();
    void UnitDestroyed(Unit& unit);
    void SpawnerCleared(UnitSpawner& spawner);
    void Triggered(Ref<Trigger> trigger) { triggerList.Remove(trigger); }
    void ColletibleCollected(Collectible& collectible);

    std::string objectiveName = "Objective";
    bool waitForTimer = true;
    bool enableScoring = false;
    float targetScore = 0;
    bool clearAllHostile = true;
    List<Ref<Unit>> unitList;
    List<Ref<Unit>> prefabList;
    List<int> prefabCountList;
    List<int> prefabKillCountList;
    bool clearAllSpawner = true; ///< Makes `spawnerList` the tracker's own live list.
    List<Ref<UnitSpawner>> spawnerList;
    List<Ref<Trigger>> triggerList;
    List<Ref<Collectible>> collectibleList;
    List<Ref<Collectible>> colPrefabList;
    List<int> colPrefabCountList;
    List<int> colPrefabCollectedCountList;

private:
    void OnStart() override;

    bool scored = false;
};

} // namespace Kestrix
