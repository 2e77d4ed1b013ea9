#pragma once

/// The effect properties that native code reads. A key is an attribute times 10 plus an operation digit.
namespace Kestrix::EffectKey {

/// How two values of one key combine. What other digits do is up to each merge.
enum class Op { Flag, Add, AddPercent, Larger, Smaller };

inline constexpr int KeysPerAttribute = 10;

constexpr int AttributeOf(int key)
{
    return key / KeysPerAttribute;
}
constexpr Op OpOf(int key)
{
    return static_cast<Op>(key % KeysPerAttribute);
}

// Weapons.
inline constexpr int FireRate = 62;
inline constexpr int AimRange = 72;
inline constexpr int MultiShoot = 10061;
inline constexpr int ChargeTime = 10171; ///< Seconds.
inline constexpr int Spread = 10223;
inline constexpr int SpreadAngle = 10233;
inline constexpr int ClipSize = 10322;
inline constexpr int AmmoCap = 10332;
inline constexpr int ReloadTime = 10342;

// The player's shots.
inline constexpr int HitType = 10091;
inline constexpr int ThroughMonster = 10123;
inline constexpr int ThroughWall = 10133;
inline constexpr int BounceMonster = 10153;
inline constexpr int BounceWall = 10163;
inline constexpr int BounceRange = 10213;
inline constexpr int SplitCount = 10253;
inline constexpr int SplitRange = 10263;
inline constexpr int ThrowRadius = 10293;
inline constexpr int ShotSpeed = 10312;

// Units.
inline constexpr int MoveSpeed = 10032;
inline constexpr int Invincible = 10050;
inline constexpr int Unaimable = 10470;
inline constexpr int Aimable = 10480;
inline constexpr int Healing = 10622;
inline constexpr int Paralysis = 10701; ///< Seconds.

// Hit points a second, as an amount and as a percentage of the full hit points. Negative hurts.
inline constexpr int HitPoints = 10011;
inline constexpr int HitPointsPercent = 10012;
inline constexpr int Poison = 10551;
inline constexpr int PoisonPercent = 10552;
inline constexpr int Fire = 10561;
inline constexpr int FirePercent = 10562;
inline constexpr int Thunder = 10571;
inline constexpr int ThunderPercent = 10572;
inline constexpr int Bleed = 10581;
inline constexpr int BleedPercent = 10582;
inline constexpr int Explosion = 10591;
inline constexpr int ExplosionPercent = 10592;
inline constexpr int FullHitPointsPercent = 10662;

} // namespace Kestrix::EffectKey
