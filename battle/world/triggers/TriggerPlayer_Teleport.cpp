/*
 * Moves the player to the target's position, leaving its rotation alone, and then runs the shared
 * trigger steps.
 */
#include "battle/world/triggers/TriggerPlayer_Teleport.h"

namespace Kestrix {

ENGINE_TYPE(TriggerPlayer_Teleport, Trigger);

void TriggerPlayer_Teleport::Describe(Engine::Type<TriggerPlayer_Teleport>& type)
{
    using T = TriggerPlayer_Teleport;
    type.Field("targetTransform", &T::targetTransform);
}

void TriggerPlayer_Teleport::OnPlayerContact(UnitPlayer& player)
{
    // Without a target, the contact does not use the trigger up.
    if (!targetTransform)
        return;
    // Before the move, while the player's position is still the old one.
    AimEffects(player.Position(), targetTransform->Position());
    player.GetTransform().SetPosition(targetTransform->Position());
    Triggered();
}

void TriggerPlayer_Teleport::OnDebugDraw()
{
    Trigger::OnDebugDraw();
    DrawLinkTo(targetTransform);
}

} // namespace Kestrix
