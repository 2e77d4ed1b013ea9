/*
 * Restarts the listed spawners when a unit of a matching kind makes contact, and counts their
 * reports until as many have cleared as were hooked. The reports come in after the contact,
 * through OnCleared.
 */
#include "battle/world/triggers/TriggerUnit_UnitSpawner.h"

#include "battle/core/units/Unit.h"
#include "battle/world/spawning/UnitSpawner.h"
#include "engine/physics/Collider.h"

namespace Kestrix {

ENGINE_TYPE(TriggerUnit_UnitSpawner, Trigger);

void TriggerUnit_UnitSpawner::Describe(Engine::Type<TriggerUnit_UnitSpawner>& type)
{
    using T = TriggerUnit_UnitSpawner;
    type.Field("type", &T::type)
        .Field("spawnerList", &T::spawnerList)
        .Method("AddOnTrigger", &T::AddOnTrigger)
        .Method("AddOnCleared", &T::AddOnCleared)
        .Holds(&T::onTrigger, &T::onCleared);
}

void TriggerUnit_UnitSpawner::OnContact(Engine::Collider& other)
{
    const Ref<Unit> unit = other.GetComponent<Unit>();
    if (!unit || !IsWithin(unit->unitType, type))
        return;
    auto spawners = spawnerList.Snapshot();
    // Drops the null entries, which could never report and would keep the count from being
    // reached.
    std::erase_if(spawners, std::logical_not());
    // Set before the loop, so that a report during it is compared with the full number.
    _hookedCount = static_cast<int>(spawners.size());
    for (const Ref<UnitSpawner>& spawner : spawners) {
        // In this order: the scripts may fill an empty spawner in onTrigger, so its instant clearing must not count.
        spawner->RestartSpawn();
        spawner->AddOnCleared({this, &TriggerUnit_UnitSpawner::OnCleared});
    }
    onTrigger();
    Triggered();
}

void TriggerUnit_UnitSpawner::OnCleared()
{
    // With three spawners hooked, the first two reports only count and the third raises the event.
    if (++clearedCount >= _hookedCount)
        onCleared();
}

void TriggerUnit_UnitSpawner::OnDebugDraw()
{
    Trigger::OnDebugDraw();
    for (const Ref<UnitSpawner>& spawner : spawnerList)
        DrawLinkTo(spawner);
}

} // namespace Kestrix
