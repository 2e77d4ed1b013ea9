/*
 * Records what a battle still asks for. Units, spawners, triggers and collectibles are struck off
 * their lists as they are reported, and kills and pickups are counted by template ID. OnStart has
 * to run first, as it sizes the count lists and signs up with the triggers. GainScore notes
 * separately when the target score is reached.
 */
#include "battle/world/triggers/ObjectiveTracker.h"

#include "battle/core/control/GameControl.h"
#include "battle/core/units/Unit.h"
#include "battle/world/collectibles/Collectible.h"
#include "battle/world/spawning/UnitSpawner.h"
#include "battle/world/spawning/UnitSpawnerTracker.h"
#include "battle/world/triggers/Trigger.h"

namespace Kestrix {
namespace {

// Only the first template with the ID is counted, so a second entry with the same ID stays at 0.
// The shorter list sets the range. The caller's counts change although the parameter is const,
// because a List refers to shared items.
template <class T>
void CountForTemplate(int id, const List<Ref<T>>& templates, const List<int>& counts)
{
    for (int i = 0; i < std::min(templates.Count(), counts.Count()); ++i) {
        if (templates[i] && templates[i]->ID == id) {
            counts[i] = Engine::Math::WrappingAdd(counts[i], 1);
            return;
        }
    }
}

} // namespace

ENGINE_TYPE(ObjectiveTracker, Engine::Component);

void ObjectiveTracker::Describe(Engine::Type<ObjectiveTracker>& type)
{
    type.Field("objectiveName", &ObjectiveTracker::objectiveName)
        .Field("waitForTimer", &ObjectiveTracker::waitForTimer)
        .Field("enableScoring", &ObjectiveTracker::enableScoring)
        .Field("targetScore", &ObjectiveTracker::targetScore)
        .Field("clearAllHostile", &ObjectiveTracker::clearAllHostile)
        .Field("unitList", &ObjectiveTracker::unitList)
        .Field("prefabList", &ObjectiveTracker::prefabList)
        .Field("prefabCountList", &ObjectiveTracker::prefabCountList)
        .Field("prefabKillCountList", &ObjectiveTracker::prefabKillCountList)
        .Field("clearAllSpawner", &ObjectiveTracker::clearAllSpawner)
        .Field("spawnerList", &ObjectiveTracker::spawnerList)
        .Field("triggerList", &ObjectiveTracker::triggerList)
        .Field("collectibleList", &ObjectiveTracker::collectibleList)
        .Field("colPrefabList", &ObjectiveTracker::colPrefabList)
        .Field("colPrefabCountList", &ObjectiveTracker::colPrefabCountList)
        .Field("colPrefabCollectedCountList", &ObjectiveTracker::colPrefabCollectedCountList);
}

void ObjectiveTracker::OnStart()
{
    unitList.RemoveIf(std::logical_not());
    spawnerList.RemoveIf(std::logical_not());
    // Replaces the authored list with the shared one, so a removal in SpawnerCleared also shows in
    // UnitSpawnerTracker, and the other way round.
    if (clearAllSpawner)
        spawnerList = UnitSpawnerTracker::GetAllSpawnerList();
    // One zero for each template, so that a count and its template share an index.
    prefabKillCountList.Items().assign(prefabList.Count(), 0);
    colPrefabCollectedCountList.Items().assign(colPrefabList.Count(), 0);
    for (const Ref<Trigger>& trigger : triggerList) {
        if (trigger)
            trigger->SetTriggerCallback({this, &ObjectiveTracker::Triggered});
    }
}

void ObjectiveTracker::GainScore()
{
    // Once set, scored stays true even if the score falls again.
    if (enableScoring && !scored)
        scored = static_cast<float>(GameControl::GetScore()) >= targetScore;
}

// Both records are tried, since a unit can be listed itself and also match a template.
void ObjectiveTracker::UnitDestroyed(Unit& unit)
{
    unitList.Remove(unit);
    CountForTemplate(unit.ID, prefabList, prefabKillCountList);
}

void ObjectiveTracker::SpawnerCleared(UnitSpawner& spawner)
{
    spawnerList.Remove(spawner);
}

void ObjectiveTracker::ColletibleCollected(Collectible& collectible)
{
    collectibleList.Remove(collectible);
    CountForTemplate(collectible.ID, colPrefabList, colPrefabCollectedCountList);
}

} // namespace Kestrix
