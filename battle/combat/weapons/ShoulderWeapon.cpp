/*
 * Turns both guns by a limited step in each late frame. A custom target goes before the auto-aim
 * target; with neither, or while the player moves, the guns swing back to the player's forward
 * direction.
 */
#include "battle/combat/weapons/ShoulderWeapon.h"

#include "battle/core/player/UnitPlayer.h"

namespace Kestrix {

ENGINE_TYPE(ShoulderWeapon, Engine::Component);

void ShoulderWeapon::Describe(Engine::Type<ShoulderWeapon>& type)
{
    type.Field("gun_l", &ShoulderWeapon::gun_l, Engine::TemplateOnly)
        .Field("gun_r", &ShoulderWeapon::gun_r, Engine::TemplateOnly)
        .Field("gunRotSpeed", &ShoulderWeapon::gunRotSpeed, Engine::TemplateOnly)
        .Field("player", &ShoulderWeapon::player, Engine::TemplateOnly)
        .Holds(&ShoulderWeapon::customTarget);
}

void ShoulderWeapon::OnCreate()
{
    // The default of 100 gives 1 degree a frame. It is worked out once, so a later change to
    // gunRotSpeed has no effect.
    rotSpd = gunRotSpeed * 0.01f;
}

void ShoulderWeapon::OnLateFrame()
{
    if (!gun_l || !gun_r || !player)
        return;
    const Ref<Unit> target = customTarget ? customTarget : player->autoAimTarget;
    const bool aims = target && !player->GetMoved();
    // Taking this object's height keeps a target's own height from tilting the guns.
    if (aims)
        targetPos = target->Position().WithY(GetTransform().Position().y);
    for (const Ref<Engine::Transform>& gun : {gun_l, gun_r})
        Turn(*gun, aims ? targetPos - gun->Position() : player->GetTransform().Forward());
}

void ShoulderWeapon::Turn(Engine::Transform& gun, Vector3 direction) const
{
    gun.SetRotation(Quaternion::RotateTowards(gun.Rotation(), Quaternion::LookRotation(direction), rotSpd));
}

} // namespace Kestrix
