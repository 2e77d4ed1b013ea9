/*
 * Publishes the names of the script events in the order of the enum, from 1 to 31; an event added
 * there needs its name here too.
 */
#include "battle/core/control/KexLuaEvent.h"

#include "engine/core/types/Type.h"

namespace Kestrix {

ENGINE_ENUM(KexLuaEvent, GameStart, StagePass, LevelUp, GameOver, Fire, SwitchWeapon, ReloadBegin, ReloadEnd, GainExp,
            BossHP, GMOpen, UnitDropItem, PlayerInited, PlayerDamaged, UnitSpawned, SpawnerAwake, UnitDestroyed,
            ChargeFinished, GainAmmoAll, PlayerDie, PlayerReborn, PlayerDestroyed, OutOfAmmo, GainCredits, GainLife,
            OnceEffect, TriggerPlayer, ForeverEffect, WillFireWeapon, PlayerStartMove, PlayerStopMove);

} // namespace Kestrix
