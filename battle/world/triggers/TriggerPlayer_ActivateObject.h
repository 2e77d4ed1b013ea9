/*
 * Declares a player trigger whose own listeners run after its objects are switched on and before
 * the shared trigger steps.
 */
#pragma once

#include "battle/world/triggers/PlayerTrigger.h"

namespace Kestrix {

/// Switches objects on.
class TriggerPlayer_ActivateObject : public PlayerTrigger {
public:
    static void Describe(Engine::Type<TriggerPlayer_ActivateObject>& type);

    std::string GetEditorDescription() const override
    {
        return Help("The unit listed in object list will become active (by enabling the UnitAI component)");
    }
    void AddOnTrigger(const Engine::Action& action) { onTrigger.Add(action); }

    // Whole objects, not single components; null entries are skipped.
    List<Ref<Engine::SceneObject>> objectList;

private:
    void OnPlayerContact(UnitPlayer&) override;

    // Raised even when the list is empty.
    Engine::Event<> onTrigger;
};

} // namespace Kestrix
