#pragma once

#include "battle/world/triggers/PlayerTrigger.h"

namespace Kestrix {

/// Moves the player to a target, if it has one.
class TriggerPlayer_Teleport : public PlayerTrigger {
public:
    static void Describe(Engine::Type<TriggerPlayer_Teleport>& type);

    std::string GetEditorDescription() const override { return Help(TeleportHelp); }
    bool UseAltTriggerEffectObj() const override { return true; }

    Ref<Engine::Transform> targetTransform;

private:
    void OnPlayerContact(UnitPlayer& player) override;
    void OnDebugDraw() override;
};

} // namespace Kestrix
