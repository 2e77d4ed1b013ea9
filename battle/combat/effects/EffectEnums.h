#pragma once

namespace Kestrix {

/// Which of the player's weapons an effect works with.
enum class EffectApplyType { Common, SameWeaponTag, SingleWeapon };

enum class EffectDurationType { Once, Durable, Forever, OwnerState };

/// From Slow on, the value is a property attribute, and a unit is in the state while it has such a property.
enum class EffectApplyTargetState {
    None,
    NoHurt,
    LowHP,
    FullHP,
    ChargeFinished,
    Slow = 1003,
    Stun,
    Poison = 1055,
    Fire,
    Thunder,
    Bleed,
    Explosion,
    Marking,
    Weak,
};

enum class EffectApplyCondition {
    None,
    FirstAttackAfterMove,
    ContinuousFire,
    AfterHit,
    AfterAttack,
    OpponentDead,
    AfterReload,
    AfterSwitchWeapon,
    OnLoseHP,
    ChargeFinished,
    HpLowerThan,
};

enum class EffectApplyTime { Always, Once, Loop };

enum class EffectTriggerRange { Single, AOE, All };

/// What applying an effect again does to one that is in force.
enum class EffectStackType { KeepDuration, ResetDuration, StackDuration };

enum class EffectTriggerTarget {
    Owner_Single,
    Caster_Single,
    Target_Single,
    Player_Single,
    Monster,
    PlayerAlly,
    Pet,
    Ally,
    Barrier,
    Home,
};

enum class EffectTriggerCenter { Owner, Caster, Target };

/// Property attributes that stand for an effect's own fields.
enum class EffModAttrType {
    HitChance = 2001,
    ApplyDelay,
    Distance,
    LoopInterval,
    Duration,
    MaxStackCount,
    TriggerEffectSn,
    TriggerRadius,
};

enum class WeaponTag { None, LightMachineGun, Shotgun, Pistol, SniperRifle, Beam, Uzi, FlameThrower, Throw };

} // namespace Kestrix
