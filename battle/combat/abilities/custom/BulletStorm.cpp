/*
 * Picks the aim for each round of the following storm by the layer of the source unit. The base's
 * loop checks that the unit exists before it calls UpdateAim, which uses it unchecked.
 */
#include "battle/combat/abilities/custom/BulletStorm.h"

#include "battle/core/control/GameControl.h"
#include "battle/core/hub/Kex.h"
#include "battle/core/player/UnitPlayer.h"
#include "battle/core/units/UnitTracker.h"

ENGINE_TYPE(BulletStorm, Kestrix::CustomAbilityBase);
ENGINE_TYPE(BulletStormFollowing, Kestrix::CustomAbilityBase);

bool BulletStormFollowing::UpdateAim(Aim& aim) const
{
    const int layer = srcUnit->Owner().Layer();
    Ref<Kestrix::Unit> target;
    if (layer == Kestrix::Kex::GetLayerPlayer()) {
        target = Kestrix::UnitTracker::GetNearestHostile(srcUnit, GetTransform().Position(), range, {}, false);
        // Returning false ends the whole storm, not just this round.
        if (!target)
            return false;
    } else if (layer == Kestrix::Kex::GetLayerMonster()) {
        target = Kestrix::GameControl::GetPlayer();
    }
    // Without a target here, as when a monster finds no player, the round still fires with the aim
    // left from the round before, or null in the first.
    if (target)
        aim = New<Kestrix::ShootObjectBase::AimInfo>(target);
    return true;
}
