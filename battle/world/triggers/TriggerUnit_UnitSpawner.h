#pragma once

#include "battle/core/units/UnitTypes.h"
#include "battle/world/triggers/Trigger.h"

namespace Kestrix {

class UnitSpawner;

/// Restarts unit spawners for a unit of the given kinds, and tells when they have all cleared.
class TriggerUnit_UnitSpawner : public Trigger {
public:
    static void Describe(Engine::Type<TriggerUnit_UnitSpawner>& type);

    std::string GetEditorDescription() const override { return Help(SpawnerHelp); }
    void AddOnTrigger(const Engine::Action& action) { onTrigger.Add(action); }
    /// Still called after the trigger has been destroyed.
    void AddOnCleared(const Engine::Action& action) { onCleared.Add(action); }
    /// Its spawners still report to a spent trigger, which then tells its listeners.
    bool WorksOnWhenDestroyed() const override { return true; }

    UnitType type = UnitType::Player;
    List<Ref<UnitSpawner>> spawnerList;

private:
    void OnContact(Engine::Collider& other) override;
    void OnDebugDraw() override;
    void OnCleared();

    Engine::Event<> onTrigger;
    Engine::Event<> onCleared;
    int clearedCount = 0; ///< Never reset.
    int _hookedCount = 0;
};

} // namespace Kestrix
