/*
 * Creates an instance of the template at the target, makes it the current player, aims the effects
 * from the old position to the new one, and destroys the old player's object.
 */
#include "battle/world/triggers/TriggerPlayer_PlayerSwitch.h"

#include "battle/core/control/GameControl.h"

namespace Kestrix {

ENGINE_TYPE(TriggerPlayer_PlayerSwitch, Trigger);

void TriggerPlayer_PlayerSwitch::Describe(Engine::Type<TriggerPlayer_PlayerSwitch>& type)
{
    using T = TriggerPlayer_PlayerSwitch;
    type.Field("targetPrefab", &T::targetPrefab)
        .Field("differentPrefabOnly", &T::differentPrefabOnly)
        .Field("targetTransform", &T::targetTransform);
}

void TriggerPlayer_PlayerSwitch::OnPlayerContact(UnitPlayer& player)
{
    // Returns before Triggered, so a refused contact does not use the trigger up: with
    // differentPrefabOnly and equal IDs, a later contact by another player unit can still switch.
    if (!targetPrefab || (differentPrefabOnly && player.ID == targetPrefab->ID))
        return;
    if (!targetTransform)
        targetTransform = GetTransform();
    const Vector3 target = targetTransform->Position();
    GameControl::SetPlayer(Engine::Instantiate(targetPrefab, target, targetTransform->Rotation()));
    AimEffects(player.Position(), target);
    Engine::Destroy(player.Owner());
    Triggered();
}

void TriggerPlayer_PlayerSwitch::OnDebugDraw()
{
    Trigger::OnDebugDraw();
    DrawLinkTo(targetTransform);
}

} // namespace Kestrix
