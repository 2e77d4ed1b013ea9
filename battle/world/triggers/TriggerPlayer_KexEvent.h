#pragma once

#include "battle/world/triggers/PlayerTrigger.h"

namespace Kestrix {

/// Sends the battle event TriggerPlayer to the scripts.
class TriggerPlayer_KexEvent : public PlayerTrigger {
public:
    static void Describe(Engine::Type<TriggerPlayer_KexEvent>& type);

    std::string GetEditorDescription() const override
    {
        return Help("Hitting this trigger sends an event to the scripts");
    }

    std::string param;

private:
    void OnPlayerContact(UnitPlayer&) override;
};

} // namespace Kestrix
