/*
 * Drives the player's reload speed and weapon pose through animator parameters.
 */
#include "battle/core/animation/UnitAnimationPlayer.h"

namespace Kestrix {

ENGINE_TYPE(UnitAnimationPlayer, UnitAnimation);

/// Of the remaining gap, per frame whatever the frame's length.
constexpr float WeaponBlendShare = 0.05f;

void UnitAnimationPlayer::Describe(Engine::Type<UnitAnimationPlayer>& type)
{
    DescribeDriver(type);
}

void UnitAnimationPlayer::SetReloadSpeed(float speed)
{
    SetFloat(Engine::Strings::NameHash("ReloadSpeed"), speed);
}

void UnitAnimationPlayer::OnFrame()
{
    // With the weapon type going from 0 to 2, the first frames give 0.1, then 0.195, so the pose
    // never jumps.
    currentWeaponType += (targetWeaponType - currentWeaponType) * WeaponBlendShare;
    SetFloat(Engine::Strings::NameHash("WeaponType"), currentWeaponType);
}

} // namespace Kestrix
