/*
 * Fixes the shield to the player's turret, or to the player when there is none, and destroys it
 * when its time is up. Without a player it stays where it was spawned and still expires.
 */
#include "battle/combat/abilities/custom/GuardianShield.h"

#include "battle/core/control/GameControl.h"
#include "battle/core/player/UnitPlayer.h"

ENGINE_TYPE(GuardianShield, Engine::Component);

void GuardianShield::Describe(Engine::Type<GuardianShield>& type)
{
    type.Field("duration", &GuardianShield::duration, Engine::TemplateOnly);
}

void GuardianShield::OnStart()
{
    if (const Ref<Kestrix::UnitPlayer> player = Kestrix::GameControl::GetPlayer()) {
        Engine::Transform& transform = GetTransform();
        transform.SetParent(player->turretObj ? *player->turretObj : player->GetTransform());
        transform.SetLocalPosition(Vector3::Zero);
        transform.SetLocalRotation(Quaternion::Identity);
    }
    StartSequence(Guard());
}

Engine::Sequence GuardianShield::Guard()
{
    // The sequence wakes every frame even in a pause, but takes time off only outside one. A
    // duration of 0 or less skips the loop.
    while (duration > 0) {
        if (!Kestrix::GameControl::IsGamePaused())
            duration -= Engine::Time::Delta();
        co_await Engine::NextFrame();
    }
    Engine::Destroy(Owner());
}
