/*
 * Names the enumerators of the effect enums for the engine's type system, one list for each enum.
 */
#include "battle/combat/effects/EffectEnums.h"

#include "engine/core/types/Type.h"

namespace Kestrix {

ENGINE_ENUM(EffectApplyType, Common, SameWeaponTag, SingleWeapon);
ENGINE_ENUM(EffectDurationType, Once, Durable, Forever, OwnerState);
// A position in this list is not the value: None to ChargeFinished are 0 to 4, Slow and Stun are
// 1003 and 1004, and Poison to Weak run from 1055 to 1061.
ENGINE_ENUM(EffectApplyTargetState, None, NoHurt, LowHP, FullHP, ChargeFinished, Slow, Stun, Poison, Fire, Thunder,
            Bleed, Explosion, Marking, Weak);
ENGINE_ENUM(EffectApplyCondition, None, FirstAttackAfterMove, ContinuousFire, AfterHit, AfterAttack, OpponentDead,
            AfterReload, AfterSwitchWeapon, OnLoseHP, ChargeFinished, HpLowerThan);
ENGINE_ENUM(EffectApplyTime, Always, Once, Loop);
ENGINE_ENUM(EffectTriggerRange, Single, AOE, All);
ENGINE_ENUM(EffectStackType, KeepDuration, ResetDuration, StackDuration);
ENGINE_ENUM(EffectTriggerTarget, Owner_Single, Caster_Single, Target_Single, Player_Single, Monster, PlayerAlly, Pet,
            Ally, Barrier, Home);
ENGINE_ENUM(EffectTriggerCenter, Owner, Caster, Target);
ENGINE_ENUM(WeaponTag, None, LightMachineGun, Shotgun, Pistol, SniperRifle, Beam, Uzi, FlameThrower, Throw);

} // namespace Kestrix
