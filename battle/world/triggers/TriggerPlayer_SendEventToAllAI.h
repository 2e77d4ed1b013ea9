/*
 * Declares a player trigger that carries an event type and a text for the AI units' scripts.
 */
#pragma once

#include "battle/core/ai/AITypes.h"
#include "battle/world/triggers/PlayerTrigger.h"

namespace Kestrix {

/// Sends an event to every AI unit's script.
class TriggerPlayer_SendEventToAllAI : public PlayerTrigger {
public:
    static void Describe(Engine::Type<TriggerPlayer_SendEventToAllAI>& type);

    std::string GetEditorDescription() const override
    {
        return Help("Hitting this trigger send event to all current UnitAI");
    }

    // The braces give it a defined value when the trigger's data sets none.
    AIEvent eventType{};
    std::string param;

private:
    void OnPlayerContact(UnitPlayer&) override;
};

} // namespace Kestrix
