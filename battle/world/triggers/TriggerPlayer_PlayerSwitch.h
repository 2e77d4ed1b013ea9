#pragma once

#include "battle/world/triggers/PlayerTrigger.h"

namespace Kestrix {

/// Replaces the player by an instance of another template.
class TriggerPlayer_PlayerSwitch : public PlayerTrigger {
public:
    static void Describe(Engine::Type<TriggerPlayer_PlayerSwitch>& type);

    std::string GetEditorDescription() const override { return Help(TeleportHelp); }
    bool UseAltTriggerEffectObj() const override { return true; }

    Ref<UnitPlayer> targetPrefab;
    bool differentPrefabOnly = false;
    Ref<Engine::Transform> targetTransform; ///< None: the trigger's own.

private:
    void OnPlayerContact(UnitPlayer& player) override;
    void OnDebugDraw() override;
};

} // namespace Kestrix
