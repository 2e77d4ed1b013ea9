#pragma once

#include "battle/world/triggers/PlayerTrigger.h"

namespace Kestrix {

/// Hurts the player, through the scripts' damage formula.
class TriggerPlayer_Damage : public PlayerTrigger {
public:
    static void Describe(Engine::Type<TriggerPlayer_Damage>& type);

    std::string GetEditorDescription() const override { return Help("Hitting this trigger will damage player"); }

    int damageMin = 1;
    int damageMax = 1;

private:
    void OnPlayerContact(UnitPlayer& player) override;
};

} // namespace Kestrix
