#pragma once

namespace Kestrix {

/// The first argument of the scripts' `g_kex_on_event`. The comments give the arguments that follow it.
enum class KexLuaEvent {
    GameStart = 1,
    StagePass = 2,
    LevelUp = 3,
    GameOver = 4,
    Fire = 5,         ///< Weapon, shots left in the clip.
    SwitchWeapon = 6, ///< Weapon.
    ReloadBegin = 7,  ///< Weapon.
    ReloadEnd = 8,    ///< Weapon.
    GainExp = 9,
    BossHP = 10, ///< Hit points, full hit points.
    GMOpen = 11,
    UnitDropItem = 12, ///< Unit.
    PlayerInited = 13,
    PlayerDamaged = 14,
    UnitSpawned = 15, ///< AI unit.
    SpawnerAwake = 16,
    UnitDestroyed = 17, ///< Unit.
    ChargeFinished = 18,
    GainAmmoAll = 19,
    PlayerDie = 20,
    PlayerReborn = 21,
    PlayerDestroyed = 22,
    OutOfAmmo = 23,
    GainCredits = 24,
    GainLife = 25,
    OnceEffect = 26,     ///< Unit, effect.
    TriggerPlayer = 27,  ///< The trigger's text.
    ForeverEffect = 28,  ///< Unit, effect.
    WillFireWeapon = 29, ///< Target or nil, player.
    PlayerStartMove = 30,
    PlayerStopMove = 31,
};

} // namespace Kestrix
